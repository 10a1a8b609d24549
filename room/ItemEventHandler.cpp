/*
 * Turns an item's events into the steps of paying and upgrading. A spend request goes either to a
 * rewarded video, whose result comes back through GiveRewarded, or to the star handler's routine.
 * OnItemUpgradedStart raises the level and starts the model animation; OnItemUpgradedEnd opens the
 * item for taps again below the top level. The subscriptions last from OnEnable to OnDisable, so
 * events raised outside that span are not handled here.
 */
#include "room/ItemEventHandler.h"

#include "room/Item.h"
#include "room/ItemBonusRelationshipManager.h"
#include "room/ItemInputManager.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "engine/core/Log.h"
#include "map/AdventureUI.h"
#include "shell/ItemPrefKeys.h"

#include <string>

namespace Main::Scripts::Room {

// The key by which GiveRewarded knows its own results: id 7 gives "ITEM7", and without an owner it
// is "ITEM-1".
std::string ItemEventHandler::ItemBtnRWKey() const {
    const Item* owner = item.Get();
    return "ITEM" + std::to_string(owner != nullptr ? owner->Id() : -1);
}

void ItemEventHandler::OnEnable() {
    starSpend = OnStarSpend.Subscribe([this] { StarSpendAsked(); });
    upgradeStart = OnItemUpgradedStart.Subscribe([this] { UpgradeStarted(); });
    upgradeEnd = OnItemUpgradedEnd.Subscribe([this] { UpgradeEnded(); });
    maxLevel = OnItemReachedMaxLevel.Subscribe([this] { ReachedMaxLevel(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewarded = choice->OnResult.Subscribe([this](RWCallback result) {
            // The result carries no key, so the key is read from the choice when the result
            // arrives.
            const RewardedChoice* asked = rewardedChoice.Get();
            GiveRewarded(result, asked != nullptr ? asked->rewardType : std::string(), false);
        });
    }
}

void ItemEventHandler::OnDisable() {
    starSpend.Reset();
    upgradeStart.Reset();
    upgradeEnd.Reset();
    maxLevel.Reset();
    rewarded.Reset();
}

void ItemEventHandler::StarSpendAsked() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    if (owner->IsRw()) {
        // Closed before the request, so a second tap cannot ask again meanwhile. A failed result
        // reopens the item in GiveRewarded, and a granted one leads to UpgradeEnded.
        owner->SetCanClickable(false);
        RewardedChoice* choice = rewardedChoice.Get();
        if (choice == nullptr || choice->Request()) return;
        // Nothing was asked (no video yet, or no ad manager): the item takes taps again.
        choice->Release();
        owner->SetCanClickable(true);
        return;
    }
    // A spend still under way is left to finish; a second routine beside it would spend from the
    // same item.
    if (currentCor.IsRunning()) return;
    if (ItemStarHandler* stars = owner->itemStarHandler.Get()) currentCor = stars->StartRoutine(stars->SpendStar());
}

void ItemEventHandler::GiveRewarded(RWCallback result, const std::string& rewardKey, bool /*flag*/) {
    // Results meant for other keys are ignored.
    if (rewardKey != ItemBtnRWKey()) return;
    Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    if (result == RWCallback::Fail) {
        owner->SetCanClickable(true);
        return;
    }
    // The next rewarded level asks anew.
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    const int current = level != nullptr ? level->CurrentLevel() : 0;
    // The level rises later, in UpgradeStarted, so the level being reached is logged as current
    // plus one: from level 2 it logs 3.
    Kiln::Analytics::AnalyticsManager::LogFurnitureUpdated(std::string(ItemTypeName(owner->itemData->itemType)), current + 1, true);
    OnItemUpgradedStart.Invoke();
}

void ItemEventHandler::UpgradeStarted() {
    if (const ItemBonusRelationshipManager* bonus = bonusRelationship.Get()) bonus->CheckBonusLevel();
    // The saved flag is read here, not an answer from the check, so a bonus level left ready by an
    // earlier upgrade is offered too.
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) ShowBonusPromptIfReady();
    Item* owner = item.Get();
    if (owner == nullptr) return;
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    if (level == nullptr) return;
    // Raised before the animation starts, so CurrentLevel below already names the model to change
    // to.
    level->IncreaseLevel();
    if (ItemModelHandler* models = owner->itemModelHandler.Get()) {
        models->PlayUpgradeAnimation(level->CurrentLevel());
    } else {
        // With no models there is no animation to wait for, so the end is raised at once and
        // UpgradeEnded can still reopen the item.
        OnItemUpgradedEnd.Invoke();
    }
}

void ItemEventHandler::ShowBonusPromptIfReady() {
    const ItemInputManager* input = inputManager.Get();
    if (input == nullptr || !input->links.showBonusPrompt) {
        Engine::Log::Info("BonusUI missing!");
        return;
    }
    // A saved prompt index of 3 offers type 4, while 0 or 9 offers type 1. The callback captures
    // the screen's reference and not this handler, so it does not depend on the handler when it
    // runs.
    input->links.showBonusPrompt(0, ItemBonusRelationshipManager::GetBonusLevelIndex(),
                                 [screen = adventureUI] {
                                     if (Kiln::UI::AdventureUI* adventure = screen.Get()) adventure->OnClickPlayButton();
                                 });
}

void ItemEventHandler::UpgradeEnded() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    // At the top level taps are not given back, since no further upgrade can be bought.
    if (level != nullptr && !level->IsItemLevelMax()) owner->SetCanClickable(true);
}

void ItemEventHandler::ReachedMaxLevel() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    owner->SetCanClickable(false);
    // The label closes with its animation here, while Item::LevelMaxClickable closes it instantly.
    if (ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get()) label->WithAnimationCloseItemCanvas();
}

} // namespace Main::Scripts::Room
