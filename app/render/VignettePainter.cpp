#include "app/render/VignettePainter.h"

#include "app/render/Shading.h"

#include "engine/cameras/Vignette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App {

using Engine::Vector2;

namespace {
// Cells across and down: small enough that the straight shading between
// corners follows the curved edge of the clear part, few enough to be cheap.
constexpr int kColumns = 16;
constexpr int kRows = 28;
// Steps of alpha between neighbouring flat pieces that read as a gradient.
constexpr int kFlatSteps = 2;
// Beyond this many flat pieces a cell is cheaper as gradient triangles.
constexpr int kMostFlatPieces = 24;

// The vignette's alpha at each corner along one grid line.
using AlphaRow = std::array<std::uint8_t, kColumns + 1>;

std::uint8_t AlphaOf(float coverage) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
}

class VignetteGrid {
public:
    VignetteGrid(DrawList& target, const Engine::Vignette& effect, Vector2 size)
        : list(target), vignette(effect), window(size), aspect(size.x / size.y) {
        const Rgba8 color = ToRgba8(effect.GetColor().WithAlpha(1.0f));
        tint = {color.r, color.g, color.b, 0};
    }

    void Paint() {
        AlphaRow above{};
        AlphaRow below{};
        Measure(0, above);
        for (int row = 0; row < kRows; ++row) {
            Measure(row + 1, below);
            PaintRow(row, above, below);
            above = below;
        }
    }

private:
    // On whole pixels, so that the rectangles of neighbouring rows and the
    // shaded cells beside them meet without a seam.
    [[nodiscard]] Vector2 Corner(int column, int row) const {
        return {std::round(window.x * static_cast<float>(column) / kColumns),
                std::round(window.y * static_cast<float>(row) / kRows)};
    }

    // At the corners as placed on the window; its rows run down, the viewport's up.
    void Measure(int row, AlphaRow& out) const {
        for (int column = 0; column <= kColumns; ++column) {
            const Vector2 corner = Corner(column, row);
            out[static_cast<std::size_t>(column)] = AlphaOf(vignette.Coverage({corner.x / window.x, 1.0f - corner.y / window.y}, aspect));
        }
    }

    void PaintRow(int row, const AlphaRow& above, const AlphaRow& below) {
        int solidFrom = -1;
        for (int column = 0; column < kColumns; ++column) {
            const auto at = static_cast<std::size_t>(column);
            const std::uint8_t corners[4] = {above[at], above[at + 1], below[at + 1], below[at]};
            const bool solid = std::all_of(std::begin(corners), std::end(corners), [](std::uint8_t a) { return a == 255; });
            const bool clear = std::all_of(std::begin(corners), std::end(corners), [](std::uint8_t a) { return a == 0; });
            if (solid) {
                if (solidFrom < 0) solidFrom = column;
                continue;
            }
            FlushSolid(row, solidFrom, column);
            solidFrom = -1;
            if (!clear) PaintCell(row, column, corners);
        }
        FlushSolid(row, solidFrom, kColumns);
    }

    void FlushSolid(int row, int from, int to) {
        if (from < 0) return;
        const Vector2 topLeft = Corner(from, row);
        const Vector2 bottomRight = Corner(to, row + 1);
        list.AddRect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                      {tint.r, tint.g, tint.b, 255}});
    }

    // A cell whose cover changes little is a few flat rectangles, each
    // within two steps of alpha of its neighbours; the rasteriser blends a
    // flat rectangle at about a quarter of the cost of the two gradient
    // triangles over the same pixels. A steep cell keeps the triangles.
    void PaintCell(int row, int column, const std::uint8_t* alphas) {
        const int across = std::max(std::abs(alphas[0] - alphas[1]), std::abs(alphas[3] - alphas[2]));
        const int down = std::max(std::abs(alphas[0] - alphas[3]), std::abs(alphas[1] - alphas[2]));
        const int columns = std::max(1, (across + kFlatSteps - 1) / kFlatSteps);
        const int rows = std::max(1, (down + kFlatSteps - 1) / kFlatSteps);
        if (columns * rows > kMostFlatPieces) {
            Shade(row, column, alphas);
            return;
        }
        const Vector2 topLeft = Corner(column, row);
        const Vector2 size = Corner(column + 1, row + 1) - topLeft;
        for (int y = 0; y < rows; ++y) {
            const float top = std::round(size.y * static_cast<float>(y) / static_cast<float>(rows));
            const float bottom = std::round(size.y * static_cast<float>(y + 1) / static_cast<float>(rows));
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(rows);
            for (int x = 0; x < columns; ++x) {
                const float left = std::round(size.x * static_cast<float>(x) / static_cast<float>(columns));
                const float right = std::round(size.x * static_cast<float>(x + 1) / static_cast<float>(columns));
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(columns);
                const float upper = alphas[0] + (alphas[1] - alphas[0]) * u;
                const float lower = alphas[3] + (alphas[2] - alphas[3]) * u;
                const auto alpha = static_cast<std::uint8_t>(std::lround(upper + (lower - upper) * v));
                list.AddRect({topLeft.x + left, topLeft.y + top, right - left, bottom - top, {tint.r, tint.g, tint.b, alpha}});
            }
        }
    }

    void Shade(int row, int column, const std::uint8_t* alphas) {
        const Vector2 points[4] = {Corner(column, row), Corner(column + 1, row), Corner(column + 1, row + 1),
                                   Corner(column, row + 1)};
        int first = 0;
        for (int i = 0; i < 4; ++i) {
            const int index = list.AddVertex(points[i], {tint.r, tint.g, tint.b, alphas[i]});
            if (i == 0) first = index;
        }
        // Half a cell may be clear where only one corner is shaded: blending
        // nothing over its box would cost as much as shading it.
        if (alphas[0] + alphas[1] + alphas[2] > 0) list.AddTriangle(first, first + 1, first + 2);
        if (alphas[0] + alphas[2] + alphas[3] > 0) list.AddTriangle(first, first + 2, first + 3);
    }

    DrawList& list;
    const Engine::Vignette& vignette;
    Vector2 window;
    float aspect;
    Rgba8 tint;
};
} // namespace

void PaintVignette(DrawList& list, const Engine::Vignette& vignette, Vector2 windowSize) {
    if (vignette.Intensity() <= 0.0f || vignette.GetColor().a <= 0.0f) return;
    if (!(windowSize.x >= 1.0f) || !(windowSize.y >= 1.0f)) return;
    list.BeginItem();
    VignetteGrid(list, vignette, windowSize).Paint();
}

} // namespace App
