/*
 * Takes the player's stars for an item's next level and decides when that level is bought.
 * SpendStar saves the payment, then sends the icons off one by one; StarsLanded follows with the
 * last of them, or directly when none can fly. It either raises OnItemUpgradedStart, once the
 * requirement is down to 0, or squashes the model and opens the item for taps again. Between
 * payment and landing requiredStar is already reduced while starsInFlight holds the paid part,
 * which lets the label keep its old number.
 */
#include "room/ItemStarHandler.h"

#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"
#include "room/ItemWorldCanvasHandler.h"

#include "ads/AnalyticsManager.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/HapticManager.h"
#include "shell/PrefKeyFormats.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Main::Scripts::Room {

namespace {

using Kiln::Economy::GameEconomy;

// The analytics name of an upgrade: the type's name, and the sofa's very
// first upgrade (the one the room tutorial leads to) marked as such.
std::string UpgradeName(ItemType type, int level) {
    std::string name(ItemTypeName(type));
    if (type == ItemType::Sofa && level == 0) name += "_Ftue";
    return name;
}

} // namespace

// With 2 still needed and 3 in flight the label shows 5. The sum is made in long long so that it
// cannot overflow an int, then limited to 0 and the largest int.
int ItemStarHandler::ShownRequiredStar() const noexcept {
    const long long shown = static_cast<long long>(requiredStar) + starsInFlight;
    return static_cast<int>(std::clamp<long long>(shown, 0, std::numeric_limits<int>::max()));
}

float ItemStarHandler::SquashScaleOf(int itemTypeValue) {
    switch (static_cast<ItemType>(itemTypeValue)) {
    case ItemType::Wall:
    case ItemType::Floor: return 0.98f;
    case ItemType::Stairs: return 0.95f;
    default: return 0.9f;
    }
}

void ItemStarHandler::SetStarValues() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    if (level == nullptr || level->IsItemLevelMax()) {
        if (ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get()) label->InstantlyCloseItemCanvas();
        return;
    }
    starsInFlight = 0;
    requiredStar = GetRequiredStar();
}

void ItemStarHandler::SetRequiredStar(int value) {
    // The number in memory changes even when the item has no data and nothing can be saved.
    requiredStar = value;
    const Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    Engine::Preferences().SetInt(PrefKeyFormats::ItemRequiredStar(owner->itemData->id), value);
}

int ItemStarHandler::GetRequiredStar() const {
    const Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return 0;
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    const int table = owner->itemData->RequiredStarsAt(level != nullptr ? level->CurrentLevel() : 0);
    // The table's number is only the fallback for a missing entry: a saved 0 comes back as 0 and
    // counts as paid.
    return Engine::Preferences().GetInt(PrefKeyFormats::ItemRequiredStar(owner->itemData->id), table);
}

// With 5 needed and 3 paid, the balance drops by 3 and 2 remain to be paid. The caller has to keep
// the amount within both the balance and the requirement, as SpendStar does.
void ItemStarHandler::PayStars(int stars) {
    // Both sides of the payment land together, or neither does.
    Engine::PreferenceTransaction payment;
    GameEconomy::AdjustPlayerStar(-stars);
    SetRequiredStar(requiredStar - stars);
    payment.Commit();
}

Engine::Routine ItemStarHandler::SpendStar() {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Selection);
    const int balance = GameEconomy::PlayerStar();
    // A balance of 3 against 5 needed takes 3; a balance of 8 takes 5. An empty balance or a
    // requirement of 0 or less takes nothing.
    const int neededStar = balance <= 0 || requiredStar <= 0 ? 0 : std::min(balance, requiredStar);
    if (neededStar == 0) {
        // Paid already: a spend whose stars were saved before their icons landed.
        StarsLanded();
    } else {
        PayStars(neededStar);
        // Set before the first icon leaves, so ShownRequiredStar still gives the number from
        // before the payment.
        starsInFlight = neededStar;
        const Engine::Ref<Item> owner = item;
        for (int i = 0; i < neededStar; ++i) {
            const Item* shown = owner.Get();
            // The item may have gone during the wait; stopping costs nothing, as the payment is
            // already saved.
            if (shown == nullptr) co_return;
            const ItemWorldCanvasHandler* label = shown->itemWorldCanvasHandler.Get();
            const Engine::Transform* icon = label != nullptr ? label->GetIconTransform() : nullptr;
            const Engine::Vector3 target = icon != nullptr ? icon->Position() : shown->GetTransform().Position();
            const bool last = i == neededStar - 1;
            Kiln::UI::Currency::CurrencyUI* display = currency.Get();
            if (display != nullptr) {
                std::function<void()> landed;
                // Only the last icon carries the callback, so StarsLanded runs once for the spend.
                // It holds a Ref because the handler may be gone before the icon arrives.
                if (last) landed = [handler = Engine::Ref<ItemStarHandler>(this)] {
                    if (ItemStarHandler* stars = handler.Get()) stars->StarsLanded();
                };
                display->FlySpentStar(target, std::move(landed));
            } else if (last) {
                // Without a display no icon flies, so the last round reports the landing itself.
                StarsLanded();
            }
            co_await Kiln::Utilities::BetterWaitForSeconds::Wait(StarInterval);
        }
    }
    if (Item* owner = item.Get()) {
        // Empties the handle that ItemOnClicked tests for a running spend. This follows the waits
        // and not the landing: with 3 stars it comes about 3 x 0.05 = 0.15 seconds after the first
        // icon.
        if (ItemEventHandler* events = owner->itemEventHandler.Get()) events->currentCor = {};
    }
    co_await Engine::NextFrame{};
}

void ItemStarHandler::StarsLanded() {
    Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    // Cleared before the label is refreshed below, so that it now shows the reduced number.
    starsInFlight = 0;
    bool willUpgrade = false;
    if (requiredStar <= 0) {
        owner->SetCanClickable(false);
        ItemLevelHandler* level = owner->itemLevelHandler.Get();
        // Read before the event, while the level is still the old one: an upgrade from 2 is logged
        // as 3, and the sofa's first upgrade is recognised by level 0.
        const int current = level != nullptr ? level->CurrentLevel() : 0;
        Kiln::Analytics::AnalyticsManager::LogFurnitureUpdated(UpgradeName(owner->itemData->itemType, current), current + 1, false);
        if (ItemEventHandler* events = owner->itemEventHandler.Get()) events->OnItemUpgradedStart.Invoke();
        willUpgrade = true;
    }
    if (ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get()) {
        label->WorldCanvasAnimation();
        label->SetItemCanvas();
    }
    // The squash belongs to a part payment only, because its end would open an item that has just
    // been closed for its upgrade.
    if (!willUpgrade) TapTapStarAnimation();
}

void ItemStarHandler::TapTapStarAnimation() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    ItemModelHandler* models = owner->itemModelHandler.Get();
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    Engine::GameObject* model = models != nullptr && level != nullptr ? models->ModelOf(level->CurrentLevel()) : nullptr;
    // With no model there is no tween whose end could open the item, so it is opened at once.
    if (model == nullptr) {
        owner->SetCanClickable(true);
        return;
    }
    const float squash = owner->itemData ? SquashScaleOf(static_cast<int>(owner->itemData->itemType)) : 0.9f;
    Engine::Transform& shape = model->GetTransform();
    Engine::Tweens::Complete(Engine::TweenId(shape));
    const Engine::Ref<Item> opened = owner;
    // Down and back take 0.12 seconds each, 0.24 in all; a floor shrinks only to 0.98 of its size.
    // The item opens when the whole sequence is over.
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::Scale(shape, squash, SquashSeconds).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::Scale(shape, 1.0f, SquashSeconds).SetEase(Engine::Ease::Linear))
        .SetId(Engine::TweenId(shape))
        .OnComplete([opened] {
            if (Item* back = opened.Get()) back->SetCanClickable(true);
        });
}

} // namespace Main::Scripts::Room
