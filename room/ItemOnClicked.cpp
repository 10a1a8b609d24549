/*
 * Decides what a tap on an item does: spend into it, show an out-of-stars hint, show a completed
 * hint, or nothing. ClickAction reads the item's handlers and the shared gate, then raises
 * OnStarSpend or makes a hint object; the stars themselves are not touched here. The gate is
 * closed as a spend starts, so further taps find it shut until the input manager opens it. Hint
 * animation and the out-of-stars prompt are reached through links that may be unset.
 */
#include "room/ItemOnClicked.h"

#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemInputManager.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"

#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "framework/UIManager.h"
#include "map/ParticleManager.h"
#include "shell/Helper.h"

namespace Main::Scripts::Room {

void ItemOnClicked::OnInteract() {
    const Kiln::UI::UIManager* root = ui.Get();
    if (root != nullptr && root->promptOpen) return;
    ClickAction();
}

void ItemOnClicked::ClickAction() {
    Item* owner = item.Get();
    if (owner == nullptr || owner->IsFtue()) return;
    ItemInputManager* input = inputManager.Get();
    ItemEventHandler* events = owner->itemEventHandler.Get();
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    const ItemStarHandler* stars = owner->itemStarHandler.Get();
    // Without an input manager there is no shared gate, and it counts as open.
    const bool gateOpen = input == nullptr || input->ItemCanClickable();
    const bool spending = events != nullptr && events->currentCor.IsRunning();
    const bool atTop = level != nullptr && level->IsItemLevelMax();
    // A level paid before a restart upgrades without a star.
    const bool paid = !atTop && stars != nullptr && stars->IsPaid();
    // One star is enough even when more are needed, since a spend takes whatever the player has up
    // to the requirement.
    const bool canPay = owner->IsRw() || paid || Kiln::Economy::GameEconomy::HasPlayerEnoughStar(1);
    if (owner->CanClickable() && gateOpen && !spending && canPay) {
        // Closed before the event is raised, so listeners already find the gate shut.
        if (input != nullptr) input->SetItemCanClickable(false);
        if (events != nullptr) events->OnStarSpend.Invoke();
        return;
    }
    const bool hintOpen = input == nullptr || !input->links.canOutOfStars || input->links.canOutOfStars();
    // Apart from the hint gate these are the conditions of the spend above, so getting here means
    // that canPay was false.
    if (owner->CanClickable() && gateOpen && hintOpen && !spending) {
        ShowOutOfStarsHint();
        return;
    }
    if (atTop && !alreadyAnimating) ShowCompletedHint();
}

// Creates the hint at the label's icon, or at the item when there is no icon. The result is
// nullptr when the particle manager, the item or the template is missing, and both callers carry
// on without a hint. Size, animation and removal are left to them.
Engine::GameObject* ItemOnClicked::MakeHint(bool completed) {
    const Managers::ParticleManager* effects = particles.Get();
    const Item* owner = item.Get();
    if (effects == nullptr || owner == nullptr) return nullptr;
    const Engine::Prefab& hint = completed ? effects->completed : effects->outOfStars;
    if (!hint.Valid()) return nullptr;
    const ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get();
    const Engine::Transform* text = label != nullptr ? label->GetIconTransform() : nullptr;
    const Engine::Vector3 at = text != nullptr ? text->Position() : owner->GetTransform().Position();
    Engine::GameObject& made = GetWorld().Instantiate(hint, at, Engine::Quaternion::Identity());
    return &made;
}

void ItemOnClicked::ShowOutOfStarsHint() {
    const Item* owner = item.Get();
    const ItemInputManager* input = inputManager.Get();
    const bool furniture = owner != nullptr && owner->itemData && owner->itemData->isFurniture;
    if (Engine::GameObject* hint = MakeHint(false)) {
        if (input != nullptr && input->links.doAnim) {
            input->links.doAnim(*hint, hint->GetTransform().Position(), furniture, false);
        } else {
            // Without its floating animation the hint shows where it is for a moment.
            Engine::Log::Info("OutOfStarsText missing!");
            GetWorld().Destroy(*hint, CompletedHintSeconds);
        }
        // Applied after doAnim has been called, so it replaces a scale set during that call.
        if (!furniture) hint->GetTransform().SetLocalScale(Engine::Vector3::One() * SmallHintScale);
    }
    // The prompt is asked even when no hint could be made.
    if (input == nullptr || !input->links.checkOutOfStarPrompt) {
        Engine::Log::Info("OutOfStarUI missing!");
        return;
    }
    input->links.checkOutOfStarPrompt();
}

void ItemOnClicked::ShowCompletedHint() {
    // Set even if no hint can be made, so repeated taps wait the same time either way.
    alreadyAnimating = true;
    const Item* owner = item.Get();
    const ItemInputManager* input = inputManager.Get();
    Engine::GameObject* hint = MakeHint(true);
    if (hint != nullptr) {
        // The completed text is placed as furniture's whenever the item has data.
        const bool furnitureArgument = owner != nullptr && owner->itemData != nullptr;
        if (input != nullptr && input->links.doAnim) {
            input->links.doAnim(*hint, hint->GetTransform().Position(), furnitureArgument, true);
        } else {
            Engine::Log::Info("OutOfStarsText missing!");
        }
        const bool furniture = owner != nullptr && owner->itemData && owner->itemData->isFurniture;
        if (!furniture) hint->GetTransform().SetLocalScale(Engine::Vector3::One() * SmallHintScale);
    }
    // Runs with or without a hint, because it is what clears alreadyAnimating after 1.1 seconds.
    // The hint is held by Ref since it may already be gone by then.
    completedHint = Kiln::Utilities::Helper::InvokeAction(
        *this,
        [this, shown = Engine::Ref<Engine::GameObject>(hint)] {
            alreadyAnimating = false;
            if (Engine::GameObject* left = shown.Get()) GetWorld().Destroy(*left);
        },
        CompletedHintSeconds);
}

} // namespace Main::Scripts::Room
