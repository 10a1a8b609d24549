#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <optional>

namespace App {

// Turns the window's pointers into the engine's: window pixels with the
// origin at the top left become screen points with the origin at the
// bottom left, and each finger keeps one pointer id, the lowest free one,
// from the moment it touches until it lifts. The mouse is pointer 0, as
// the first finger is.
class PointerTracker {
public:
    // The screen point of a window pixel on a window `height` pixels high.
    [[nodiscard]] static Engine::Vector2 ToScreenPoint(Engine::Vector2 windowPixel, float height) {
        return {windowPixel.x, height - windowPixel.y};
    }

    // A finger touched: its pointer id, or nothing when every id is taken.
    [[nodiscard]] std::optional<int> FingerDown(std::int64_t finger);
    // The pointer id of a finger that is down.
    [[nodiscard]] std::optional<int> FingerOf(std::int64_t finger) const;
    // A finger lifted: its pointer id, which is free again.
    [[nodiscard]] std::optional<int> FingerUp(std::int64_t finger);

private:
    struct Slot {
        std::int64_t finger = 0;
        bool used = false;
    };
    std::array<Slot, Engine::Input::MaxPointers> slots{};
};

} // namespace App
