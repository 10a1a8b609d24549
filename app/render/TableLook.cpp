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
constexpr int kRows = 12;

// A repeatable brightness offset in -1..1 for a board or tile.
float Jitter(int column, int row) {
    std::uint32_t hash = static_cast<std::uint32_t>(column) * 0x9E3779B1u ^ static_cast<std::uint32_t>(row) * 0x85EBCA77u;
    hash ^= hash >> 15;
    hash *= 0x2C1B3C6Du;
    hash ^= hash >> 12;
    return static_cast<float>(hash & 0xFFFFu) / 32767.5f - 1.0f;
}

float Smooth(float t) {
    const float x = Engine::Mathf::Clamp01(t);
    return x * x * (3.0f - 2.0f * x);
}

struct Surface {
    const CameraView& view;
    const Placement& placement;
    const TableLook& look;
    float height;

    // The vignette: the centre colour in the middle of the window, the edge
    // colour towards its corners.
    [[nodiscard]] Color At(Vector2 window) const {
        const Vector2 size = view.ScreenSize();
        const float dx = (window.x / size.x - 0.5f) * 1.6f;
        const float dy = (window.y / size.y - 0.45f) * 1.2f;
        return Mix(look.centre, look.edge, Smooth(std::sqrt(dx * dx + dy * dy) - 0.15f));
    }
    [[nodiscard]] Vector3 Local(float u, float v) const { return {u - 0.5f, height, v - 0.5f}; }
};

void PaintCell(DrawList& list, const Surface& surface, float u0, float v0, float u1, float v1, float brightness) {
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v0, v1, v1, v0};
    Polygon3 eye;
    for (int i = 0; i < 4; ++i) eye.Add(surface.view.ToEye(surface.placement.Point(surface.Local(us[i], vs[i]))));
    const Polygon window = surface.view.ProjectClipped(eye);
    if (window.Count() < 3) return;
    Rgba8 colors[Polygon::kMaxPoints];
    for (int i = 0; i < window.Count(); ++i) colors[i] = ToRgba8(Shade(surface.At(window[i]), brightness));
    // Cells share edges: a feathered edge would leave a faint seam.
    FillConvex(list, window, colors, 0.0f);
}

void PaintSeamPiece(DrawList& list, const Surface& surface, Vector3 from, Vector3 to, float widthWorld) {
    const Vector3 eyeFrom = surface.view.ToEye(surface.placement.Point(from));
    const Vector3 eyeTo = surface.view.ToEye(surface.placement.Point(to));
    if (eyeFrom.z < surface.view.NearClip() || eyeTo.z < surface.view.NearClip()) return;
    const float width = std::max(0.8f, widthWorld * surface.view.PixelsPerUnit((eyeFrom.z + eyeTo.z) * 0.5f));
    StrokeLine(list, surface.view.EyeToWindow(eyeFrom), surface.view.EyeToWindow(eyeTo), width, ToRgba8(surface.look.seam));
}

// A seam from one surface point (u, v) to another, in pieces so that it
// narrows with distance like the boards do.
void PaintSeam(DrawList& list, const Surface& surface, Vector2 from, Vector2 to, float widthWorld) {
    constexpr int kPieces = 6;
    for (int piece = 0; piece < kPieces; ++piece) {
        const Vector2 a = from + (to - from) * (static_cast<float>(piece) / kPieces);
        const Vector2 b = from + (to - from) * (static_cast<float>(piece + 1) / kPieces);
        PaintSeamPiece(list, surface, surface.Local(a.x, a.y), surface.Local(b.x, b.y), widthWorld);
    }
}
} // namespace

bool IsTableMaterial(const Engine::Material& material) { return material.Name().starts_with("Table"); }

TableLook TableLookFor(const Engine::Material& material) {
    const std::string_view name = material.Name();
    if (name == "TableWood") {
        return {{0.80f, 0.60f, 0.42f}, {0.52f, 0.34f, 0.21f}, TablePattern::Planks, 0.95f, 0.05f, {0.36f, 0.22f, 0.13f, 0.55f}};
    }
    if (name == "TableFelt") {
        return {{0.20f, 0.56f, 0.45f}, {0.08f, 0.30f, 0.25f}, TablePattern::Plain, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}};
    }
    if (name == "TableSlate") {
        return {{0.38f, 0.43f, 0.52f}, {0.17f, 0.20f, 0.27f}, TablePattern::Tiles, 1.7f, 0.04f, {0.10f, 0.12f, 0.16f, 0.6f}};
    }
    const Color base = material.GetColor();
    return {base, Shade(base, 0.62f), TablePattern::Plain, 1.0f, 0.0f, Color::Clear()};
}

void PaintTable(DrawList& list, const CameraView& view, const Placement& placement, const TableLook& look,
                float surfaceHeight) {
    const Surface surface{view, placement, look, surfaceHeight};
    const float width = std::fabs(placement.scale.x);
    const float length = std::fabs(placement.scale.z);
    if (width <= 0.0f || length <= 0.0f) return;
    const bool patterned = look.pattern != TablePattern::Plain;
    const int columns = patterned ? std::clamp(static_cast<int>(std::ceil(width / look.patternSize)), 1, kMaxColumns) : 8;
    const int rows = look.pattern == TablePattern::Tiles
                         ? std::clamp(static_cast<int>(std::ceil(length / look.patternSize)), 1, kMaxColumns)
                         : kRows;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int tileRow = look.pattern == TablePattern::Tiles ? row : 0;
            const float brightness = 1.0f + look.patternVariation * Jitter(column, tileRow);
            PaintCell(list, surface, static_cast<float>(column) / static_cast<float>(columns),
                      static_cast<float>(row) / static_cast<float>(rows),
                      static_cast<float>(column + 1) / static_cast<float>(columns),
                      static_cast<float>(row + 1) / static_cast<float>(rows), brightness);
        }
    }
    if (!patterned) return;
    const float seamWidth = 0.025f;
    for (int column = 1; column < columns; ++column) {
        const float u = static_cast<float>(column) / static_cast<float>(columns);
        PaintSeam(list, surface, {u, 0.0f}, {u, 1.0f}, seamWidth);
    }
    if (look.pattern != TablePattern::Tiles) return;
    for (int row = 1; row < rows; ++row) {
        const float v = static_cast<float>(row) / static_cast<float>(rows);
        PaintSeam(list, surface, {0.0f, v}, {1.0f, v}, seamWidth);
    }
}

} // namespace App
