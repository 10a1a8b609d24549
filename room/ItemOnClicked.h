#pragma once

#include "room/IInteractable.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Kiln::UI {
class UIManager;
}
namespace Main::Scripts::Managers {
class ParticleManager;
}

namespace Main::Scripts::Room {

class Item;
class ItemInputManager;

// An item's answer to a tap: spend into it, say it cannot be paid, or say
// it is complete (see ClickAction).
class ItemOnClicked final : public Engine::Component, public IInteractable {
public:
    // Seconds the "completed" hint stays before it may show again.
    static constexpr float CompletedHintSeconds = 1.1f;
    // The hints of a resident's item are this share of a furniture hint's size.
    static constexpr float SmallHintScale = 0.3f;

    Engine::Ref<Item> item;
    Engine::Ref<ItemInputManager> inputManager;
    // Its prompt flag stops taps while a prompt is open.
    Engine::Ref<Kiln::UI::UIManager> ui;
    // The hint templates (outOfStars, completed).
    Engine::Ref<Managers::ParticleManager> particles;
    // The "completed" hint is showing.
    bool alreadyAnimating = false;

    // A tap through the room's ray caster: ignored while a prompt is open.
    void OnInteract() override;
    // The first case that fits: locked by the tutorial (nothing); a spend
    // (the item is open, its next level is rewarded, paid already or the
    // player has a star, and no spend runs); out of stars; complete.
    void ClickAction();

private:
    void ShowOutOfStarsHint();
    void ShowCompletedHint();
    // A hint object from a template at the label, small for a resident's item.
    Engine::GameObject* MakeHint(bool completed);

    Engine::RoutineHandle completedHint;
};

} // namespace Main::Scripts::Room
