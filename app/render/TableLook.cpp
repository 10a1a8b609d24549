/*
 * Paints a table top in perspective as a grid of shaded cells, then lays the seams and grain of
 * its boards over them. TableLookFor turns a material's name into a TableLook, and PaintTable
 * binds that look to a camera and a placement in a Surface that the painting helpers share.
 * Positions on the table are (u, v) pairs from 0 to 1 until Surface::Local makes local points of
 * them. Variation comes from Hash, a pure function of lattice indices, so a board keeps its look
 * between frames, and the cell and seam passes agree on the joints.
 */
#include "app/render/TableLook.h"

#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace App {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr int kMaxColumns = 48;
// Also the lattice of the joints: a board can end only on a row boundary, so changing this moves
// every joint.
constexpr int kRows = 12;
constexpr int kPlainColumns = 8;
// How likely a row boundary of a plank is a joint between two boards.
constexpr float kJointChance = 0.16f;

// A repeatable number in 0..1 for a lattice point.
float Hash(int column, int row, std::uint32_t salt = 0u) {
    // Unsigned arithmetic wraps, so negative indices are fine here. Column 0, row 0 without a salt
    // hashes to 0, which makes Jitter -1: the first board of a table with variation 0.06 has
    // brightness 0.94.
    std::uint32_t hash = static_cast<std::uint32_t>(column) * 0x9E3779B1u ^ static_cast<std::uint32_t>(row) * 0x85EBCA77u ^ salt;
    hash ^= hash >> 15;
    hash *= 0x2C1B3C6Du;
    hash ^= hash >> 12;
    hash *= 0x297A2D39u;
    hash ^= hash >> 15;
    return static_cast<float>(hash & 0xFFFFu) / 65535.0f;
}

// A repeatable brightness offset in -1..1 for a board.
float Jitter(int column, int row) { return Hash(column, row) * 2.0f - 1.0f; }

float Smooth(float t) {
    const float x = Engine::Mathf::Clamp01(t);
    // The slope is zero at 0 and 1, so neighbouring noise cells join without a crease. For example
    // 0.25 gives 0.0625 * 2.5, about 0.156.
    return x * x * (3.0f - 2.0f * x);
}

// Smooth value noise in -1..1 at a point measured in lattice cells.
float ValueNoise(float x, float y, std::uint32_t salt) {
    // Rounding down, where a plain cast would round towards zero, keeps tx and ty in 0..1 for
    // negative points too.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = Hash(ix, iy, salt);
    const float b = Hash(ix + 1, iy, salt);
    const float c = Hash(ix, iy + 1, salt);
    const float d = Hash(ix + 1, iy + 1, salt);
    // Bilinear blend of the four corners, multiplied out: with tx = ty = 1 the terms cancel to d,
    // with both 0 only a is left.
    const float value = a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
    return value * 2.0f - 1.0f;
}

// Holds references to PaintTable's arguments, so it must not outlive that call. The width and
// length are world sizes, while the height is in the placement's local space.
struct Surface {
    const CameraView& view;
    const Placement& placement;
    const TableLook& look;
    float height;
    float width;
    float length;

    // The vignette: the centre colour in the middle of the window, the edge
    // colour towards its corners.
    [[nodiscard]] Color At(Vector2 window) const {
        const Vector2 size = view.ScreenSize();
        const float dx = (window.x / size.x - 0.5f) * 1.6f;
        const float dy = (window.y / size.y - 0.45f) * 1.2f;
        // Measured in the window, not on the table, so the pool of light stays put when the camera
        // moves. Distances up to 0.15 keep the pure centre colour; the corner (0, 0) has dx -0.8
        // and dy -0.54, a distance of about 0.97, and a mix of about 0.91.
        return Mix(look.centre, look.edge, Smooth(std::sqrt(dx * dx + dy * dy) - 0.15f));
    }
    // The clouds at a point of the surface: soft noise, which the cells'
    // corner colours blend into smooth patches.
    [[nodiscard]] float Clouds(float u, float v) const {
        if (look.mottle <= 0.0f) return 1.0f;
        // Scaling by the world size keeps patches equally large on small and large tables. A
        // mottle of 0.045 gives factors from 0.955 to 1.045.
        return 1.0f + look.mottle * ValueNoise(u * width / look.mottleSize, v * length / look.mottleSize, 17u);
    }
    [[nodiscard]] Vector3 Local(float u, float v) const { return {u - 0.5f, height, v - 0.5f}; }
    [[nodiscard]] bool OnScreen(const Polygon& window) const {
        const Vector2 size = view.ScreenSize();
        const Engine::Rect box = Bounds(window);
        return box.x + box.width >= 0.0f && box.y + box.height >= 0.0f && box.x <= size.x && box.y <= size.y;
    }
};

// The vignette is read at the projected window points but the clouds at the cell's own (u, v), so
// the clouds stick to the table while the vignette does not.
void PaintCell(DrawList& list, const Surface& surface, float u0, float v0, float u1, float v1, float brightness) {
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v0, v1, v1, v0};
    Polygon3 eye;
    for (int i = 0; i < 4; ++i) eye.Add(surface.view.ToEye(surface.placement.Point(surface.Local(us[i], vs[i]))));
    const Polygon window = surface.view.ProjectClipped(eye);
    if (window.Count() < 3 || !surface.OnScreen(window)) return;
    Rgba8 colors[Polygon::kMaxPoints];
    if (window.Count() == 4) {
        for (int i = 0; i < 4; ++i) colors[i] = ToRgba8(Shade(surface.At(window[i]), brightness * surface.Clouds(us[i], vs[i])));
    } else {
        // Cut by the near plane: the clouds at the cell's middle stand for it.
        const float clouds = surface.Clouds((u0 + u1) * 0.5f, (v0 + v1) * 0.5f);
        for (int i = 0; i < window.Count(); ++i) colors[i] = ToRgba8(Shade(surface.At(window[i]), brightness * clouds));
    }
    // Cells share edges: a feathered edge would leave a faint seam.
    FillConvex(list, window, colors, 0.0f);
}

void PaintSeamPiece(DrawList& list, const Surface& surface, Vector3 from, Vector3 to, float widthWorld, Rgba8 color) {
    const Vector3 eyeFrom = surface.view.ToEye(surface.placement.Point(from));
    const Vector3 eyeTo = surface.view.ToEye(surface.placement.Point(to));
    // A piece with either end nearer than the near plane is dropped whole, not cut, so a long seam
    // loses only the pieces that reach it.
    if (eyeFrom.z < surface.view.NearClip() || eyeTo.z < surface.view.NearClip()) return;
    const Vector2 a = surface.view.EyeToWindow(eyeFrom);
    const Vector2 b = surface.view.EyeToWindow(eyeTo);
    const Vector2 size = surface.view.ScreenSize();
    // Only a piece with both ends beyond the same side is skipped; one that may cross the window
    // from side to side is kept.
    const bool off = (a.x < 0.0f && b.x < 0.0f) || (a.y < 0.0f && b.y < 0.0f) || (a.x > size.x && b.x > size.x) ||
                     (a.y > size.y && b.y > size.y);
    if (off) return;
    // One width for the piece, taken at its mean depth. The floor of 0.8 pixels keeps distant
    // seams from thinning away.
    const float width = std::max(0.8f, widthWorld * surface.view.PixelsPerUnit((eyeFrom.z + eyeTo.z) * 0.5f));
    StrokeLine(list, a, b, width, color);
}

// A seam from one surface point (u, v) to another, in pieces so that it
// narrows with distance like the boards do; `wave` bends it sideways (in u)
// along a gentle curve, as wood grain runs.
void PaintSeam(DrawList& list, const Surface& surface, Vector2 from, Vector2 to, float widthWorld, Rgba8 color,
               float wave = 0.0f, float phase = 0.0f) {
    constexpr int kPieces = 6;
    const auto at = [&](int piece) {
        const float t = static_cast<float>(piece) / kPieces;
        const Vector2 point = from + (to - from) * t;
        // Over the whole seam the sine turns by 7 radians, a little more than one full wave. Each
        // piece starts at the point where the last one ended, so the bends stay joined.
        return Vector2{point.x + wave * std::sin(phase + t * 7.0f), point.y};
    };
    for (int piece = 0; piece < kPieces; ++piece) {
        const Vector2 a = at(piece);
        const Vector2 b = at(piece + 1);
        PaintSeamPiece(list, surface, surface.Local(a.x, a.y), surface.Local(b.x, b.y), widthWorld, color);
    }
}

// Whether the boundary above row `row` of plank `column` is a joint.
bool IsJoint(int column, int row) { return row > 0 && row < kRows && Hash(column, row, 7u) < kJointChance; }

// Must run after the cells, and with the same column count, or the seams would not lie on the
// board edges.
void PaintPlanks(DrawList& list, const Surface& surface, int columns) {
    const Rgba8 seam = ToRgba8(surface.look.seam);
    const Rgba8 grain = ToRgba8(surface.look.seam.WithAlpha(surface.look.seam.a * 0.3f));
    const float columnWidth = 1.0f / static_cast<float>(columns);
    const float rowLength = 1.0f / static_cast<float>(kRows);
    for (int column = 0; column < columns; ++column) {
        const float u0 = static_cast<float>(column) * columnWidth;
        // Two lines of grain along the board, each with its own gentle wave.
        for (int line = 0; line < 2; ++line) {
            // The lines sit near 0.3 and 0.7 of the board, shifted by up to 0.12 and waved by
            // 0.08, so they stay between 0.10 and 0.90 and never cross into the next board. Rows
            // 40 and 41 lie beyond the grid's rows, which keeps these numbers apart from the
            // boards' brightness.
            const float across = u0 + columnWidth * (0.3f + 0.4f * static_cast<float>(line) + 0.12f * Jitter(column, 40 + line));
            PaintSeam(list, surface, {across, 0.0f}, {across, 1.0f}, 0.012f, grain, columnWidth * 0.08f,
                      Hash(column, line, 3u) * 6.28f);
        }
        // Column 0 starts at the table's outer edge, where no other board meets it.
        if (column > 0) PaintSeam(list, surface, {u0, 0.0f}, {u0, 1.0f}, 0.025f, seam);
        for (int row = 1; row < kRows; ++row) {
            if (!IsJoint(column, row)) continue;
            const float v = static_cast<float>(row) * rowLength;
            PaintSeamPiece(list, surface, surface.Local(u0, v), surface.Local(u0 + columnWidth, v), 0.02f, seam);
        }
    }
}
} // namespace

bool IsTableMaterial(const Engine::Material& material) { return material.Name().starts_with("Table"); }

TableLook TableLookFor(const Engine::Material& material) {
    const std::string_view name = material.Name();
    if (name == "TableWood") {
        // The values follow the member order of TableLook: board width 0.95, variation 0.06, seam
        // colour, then mottle 0.045 and its size 1.1. Reordering the members would silently
        // reassign the plain numbers.
        return {{0.80f, 0.60f, 0.42f}, {0.50f, 0.33f, 0.20f}, TablePattern::Planks, 0.95f, 0.06f,
                {0.34f, 0.20f, 0.11f, 0.55f}, 0.045f, 1.1f};
    }
    if (name == "TableFelt") {
        return {{0.22f, 0.60f, 0.47f}, {0.07f, 0.28f, 0.23f}, TablePattern::Plain, 1.0f, 0.0f, Color::Clear(), 0.0f, 1.8f};
    }
    if (name == "TableSlate") {
        return {{0.37f, 0.42f, 0.51f}, {0.15f, 0.18f, 0.25f}, TablePattern::Plain, 1.0f, 0.0f, Color::Clear(), 0.11f, 1.7f};
    }
    // Reached by every other name, whether or not IsTableMaterial accepts it.
    const Color base = material.GetColor();
    return {base, Shade(base, 0.62f), TablePattern::Plain, 1.0f, 0.0f, Color::Clear(), 0.0f, 1.0f};
}

void PaintTable(DrawList& list, const CameraView& view, const Placement& placement, const TableLook& look,
                float surfaceHeight) {
    // A mirrored placement has a negative scale, but sizes must be positive for the board count
    // and the clouds.
    const float width = std::fabs(placement.scale.x);
    const float length = std::fabs(placement.scale.z);
    if (width <= 0.0f || length <= 0.0f) return;
    const Surface surface{view, placement, look, surfaceHeight, width, length};
    const bool planks = look.pattern == TablePattern::Planks;
    // Rounding up makes boards no wider than patternSize until the cap of 48 is reached: a width
    // of 10 with 0.95 boards gives 10.53, so 11 boards of about 0.91.
    const int columns = planks ? std::clamp(static_cast<int>(std::ceil(width / look.patternSize)), 1, kMaxColumns) : kPlainColumns;
    for (int column = 0; column < columns; ++column) {
        int board = 0;
        for (int row = 0; row < kRows; ++row) {
            // The board number grows only at a joint, so all cells between two joints share one
            // brightness and the step falls under the seam drawn there.
            if (planks && IsJoint(column, row)) ++board;
            const float brightness = 1.0f + look.patternVariation * (planks ? Jitter(column, board) : 0.0f);
            // Neighbouring cells work out their shared edge with the same division, so both get
            // identical coordinates and no gap opens.
            PaintCell(list, surface, static_cast<float>(column) / static_cast<float>(columns),
                      static_cast<float>(row) / static_cast<float>(kRows),
                      static_cast<float>(column + 1) / static_cast<float>(columns),
                      static_cast<float>(row + 1) / static_cast<float>(kRows), brightness);
        }
    }
    if (planks) PaintPlanks(list, surface, columns);
}

} // namespace App
