#pragma once

#include "ads/RWCallback.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

#include <string>

class RewardedChoice;
namespace Kiln::UI {
class AdventureUI;
}

namespace Main::Scripts::Room {

class Item;
class ItemBonusRelationshipManager;
class ItemInputManager;

// An item's events and its answers to them: a tap that spends, the start
// and end of an upgrade, the top level reached, and the rewarded upgrade.
// Its answers are joined while it is shown.
class ItemEventHandler final : public Engine::Component {
public:
    Engine::Ref<Item> item;
    // The rewarded upgrade's offer ("ITEM{id}") with the item's availability spinner.
    Engine::Ref<RewardedChoice> rewardedChoice;
    // The bonus-level check at every upgrade.
    Engine::Ref<ItemBonusRelationshipManager> bonusRelationship;
    // The links the room's taps reach out through (the bonus prompt).
    Engine::Ref<ItemInputManager> inputManager;
    // Starts the next level from the bonus prompt, as its play button does.
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;

    // The upgrade begins (the level is paid or the video watched).
    Engine::Event<> OnItemUpgradedStart;
    // The upgrade's animation is over.
    Engine::Event<> OnItemUpgradedEnd;
    // A tap spends into the item.
    Engine::Event<> OnStarSpend;
    // The item has reached the top level.
    Engine::Event<> OnItemReachedMaxLevel;
    // The running spending routine, if any.
    Engine::RoutineHandle currentCor;

    // "ITEM{id}": the reward key of this item's video.
    [[nodiscard]] std::string ItemBtnRWKey() const;
    // A rewarded result: only this item's key counts; a failure opens the
    // item again, a success upgrades it.
    void GiveRewarded(RWCallback result, const std::string& rewardKey, bool flag);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StarSpendAsked();
    void UpgradeStarted();
    void UpgradeEnded();
    void ReachedMaxLevel();
    void ShowBonusPromptIfReady();

    Engine::Subscription starSpend;
    Engine::Subscription upgradeStart;
    Engine::Subscription upgradeEnd;
    Engine::Subscription maxLevel;
    Engine::Subscription rewarded;
};

} // namespace Main::Scripts::Room
