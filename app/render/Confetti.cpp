/*
 * Computes confetti as a pure function of seed, index and time, and draws it as turned rectangles.
 * No piece is stored between frames: each call replays the same random draws and places the piece
 * at the moment asked for. The caller turns the resulting offset and size into window pixels
 * before painting.
 */
#include "app/render/Confetti.h"

#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// A festive set for bursts that leave the colour open.
constexpr std::array<Color, 6> kPalette = {Color{1.0f, 0.42f, 0.42f}, Color{1.0f, 0.80f, 0.25f}, Color{0.38f, 0.85f, 0.62f},
                                           Color{0.35f, 0.68f, 1.0f},  Color{0.70f, 0.48f, 1.0f}, Color{1.0f, 0.55f, 0.80f}};

// A few independent uniform numbers in 0..1 from a seed and an index.
class PieceRandom {
public:
    // A zero state would stay zero in Next for good; the + 1 keeps seed 0 with index 0 away from
    // it.
    PieceRandom(std::uint32_t seed, int index) : state(seed * 0x9E3779B1u + static_cast<std::uint32_t>(index) * 0x85EBCA77u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }

private:
    std::uint32_t state;
};

bool IsWhite(const Color& color) { return color.r > 0.95f && color.g > 0.95f && color.b > 0.95f; }
} // namespace

ConfettiPiece PieceOfBurst(std::uint32_t seed, int index, float t, float spread, float particleSize, const Color& color) {
    PieceRandom random(seed, index);
    const float heading = random.Next() * 2.0f * Engine::Mathf::Pi;
    const float rise = 0.35f + 0.65f * random.Next();
    const float speed = 0.55f + 0.45f * random.Next();
    // Chosen so that rise and flat give a direction of length 1; speed alone then sets how far a
    // piece flies.
    const float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
    const Vector3 direction{std::cos(heading) * flat, rise, std::sin(heading) * flat};
    const float time = Engine::Mathf::Clamp01(t);
    // Air drag: fast at first, drifting at the end.
    const float travelled = 1.0f - (1.0f - time) * (1.0f - time);
    ConfettiPiece piece;
    // At t = 0.5 a piece has covered 0.75 of its flight but fallen only 0.1375 of the spread,
    // since the fall grows with the square of time.
    piece.offset = direction * (spread * speed * travelled) + Vector3{0.0f, -spread * 0.55f * time * time, 0.0f};
    piece.size = particleSize * (0.7f + 0.6f * random.Next());
    piece.angle = random.Next() * 2.0f * Engine::Mathf::Pi + time * (4.0f + 6.0f * random.Next());
    piece.facing = std::max(0.15f, std::fabs(std::cos(random.Next() * 6.28f + time * (9.0f + 8.0f * random.Next()))));
    const float pick = random.Next();
    // The factor stays just under 6 because pick can be exactly 1, which must still give index 5.
    const Color base = IsWhite(color) ? kPalette[static_cast<std::size_t>(pick * 5.999f)]
                                      : Mix(Shade(color, 0.8f), Mix(color, Color::White(), 0.4f), pick);
    // Full until 0.75, then down to nothing: at 0.9 the fade is 0.4.
    const float fade = 1.0f - Engine::Mathf::Clamp01((time - 0.75f) / 0.25f);
    piece.color = base.WithAlpha(color.a * fade);
    return piece;
}

void PaintConfettiPiece(DrawList& list, Vector2 window, float sizePixels, const ConfettiPiece& piece) {
    if (piece.color.a <= 0.0f || sizePixels < 0.5f) return;
    // Only the width shrinks with facing, which makes the piece seem to spin about its other axis.
    const float halfWidth = sizePixels * 0.5f * piece.facing;
    const float halfHeight = sizePixels * 0.32f;
    const Vector2 along{std::cos(piece.angle), std::sin(piece.angle)};
    const Vector2 across{-along.y, along.x};
    Polygon rectangle;
    rectangle.Add(window - along * halfWidth - across * halfHeight);
    rectangle.Add(window + along * halfWidth - across * halfHeight);
    rectangle.Add(window + along * halfWidth + across * halfHeight);
    rectangle.Add(window - along * halfWidth + across * halfHeight);
    // The side turned towards the viewer catches more light.
    FillConvex(list, rectangle, ToRgba8(Shade(piece.color, 0.75f + 0.25f * piece.facing)));
}

} // namespace App
