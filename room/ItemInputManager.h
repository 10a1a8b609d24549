#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Main::Scripts::Room {

// What the room's item taps reach beyond the room: the out-of-stars text
// and prompt and the bonus prompt. The scene wires them; one left unset is
// skipped (with its prompt's "missing" line where it has one).
struct ItemTapLinks {
    // The shared gate of the out-of-stars text (NodesHolder.canOutOfStars):
    // only one floats at a time. Unset, it is open.
    std::function<bool()> canOutOfStars;
    // Starts the floating text on a hint object made for it (OutOfStarsText.DoAnim):
    // at a world position, for furniture or not, a "completed" text or an out-of-stars one.
    std::function<void(Engine::GameObject& hint, const Engine::Vector3& at, bool isFurniture, bool isCompleted)> doAnim;
    // Lets the out-of-stars prompt decide whether to open (OutOfStarUI.CheckOutOfStarPrompt).
    std::function<void()> checkOutOfStarPrompt;
    // Shows the bonus-level prompt (BonusUI.ShowPrompt) with an id, a prompt
    // type and what its play button does.
    std::function<void(int id, int promptType, std::function<void()> play)> showBonusPrompt;
};

// The room's one-tap-per-touch gate for all items: a tap that spends
// closes it, and it opens again at the end of the frame in which the
// primary pointer is released.
class ItemInputManager final : public Engine::Component {
public:
    ItemTapLinks links;

    [[nodiscard]] bool ItemCanClickable() const noexcept { return itemCanClickable; }
    void SetItemCanClickable(bool value) noexcept { itemCanClickable = value; }

protected:
    void LateUpdate() override;

private:
    bool itemCanClickable = true;
};

} // namespace Main::Scripts::Room
