#pragma once

#include "app/render/DrawList.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>

namespace App {

// One confetti piece at one moment of its burst, in the burst's own units:
// an offset from where the burst started, a size, a turn and a colour.
struct ConfettiPiece {
    Engine::Vector3 offset;
    float size = 0.0f;
    // Turn of the piece in its plane, in radians.
    float angle = 0.0f;
    // How much of its width faces the viewer while it tumbles, 0.15..1.
    float facing = 1.0f;
    Engine::Color color;
};

// Where piece `index` of a burst is at normalised time t (0..1): thrown up
// and out at a speed of its own, slowed by the air, pulled down as it
// falls, tumbling, fading out over the last quarter. The same seed always
// gives the same burst. A white burst is multicoloured; a coloured one
// varies around its colour.
[[nodiscard]] ConfettiPiece PieceOfBurst(std::uint32_t seed, int index, float t, float spread, float particleSize,
                                         const Engine::Color& color);

// Draws one piece as a small turned rectangle at a window position, with
// its size in pixels.
void PaintConfettiPiece(DrawList& list, Engine::Vector2 window, float sizePixels, const ConfettiPiece& piece);

} // namespace App
