#include "tools/sim/lib/RoomSpender.h"

#include "ads/RewardedChoice.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"
#include "room/SimsManager.h"
#include "room/sims/Sim.h"
#include "room/ui/SimUpgradeButtonsHandler.h"
#include "engine/core/Transform.h"
#include "framework/BouncyButton.h"

#include <limits>

namespace Huedeck::Sim {

namespace {

using Main::Scripts::Room::Item;

bool AtTop(Item& item) { return item.itemLevelHandler && item.itemLevelHandler->IsItemLevelMax(); }

int Slot(const Item& item) {
    const int id = item.Id();
    return id >= 0 && id < 16 ? id : 0;
}

bool Shown(const Kiln::UI::BouncyButton* button) { return button != nullptr && button->GetGameObject().ActiveInHierarchy(); }

// Shown, taking presses and grown to its full size: a finger would press it.
bool Pressable(const Kiln::UI::BouncyButton* button) {
    return Shown(button) && button->Interactable() && button->GetTransform().LossyScale().x > 0.99f;
}

// One resident's share of the room screen.
struct Resident {
    const Kiln::UI::BouncyButton* unlock = nullptr;
    const Kiln::UI::BouncyButton* upgrade = nullptr;
    const RewardedChoice* choice = nullptr;
    const Main::Scripts::RoomNavMeshSystem::Sims::Sim* sim = nullptr;
};

Resident PartsOf(const Main::Scripts::UserInterface::SimUpgradeButtonsHandler& buttons, int resident) {
    const Main::Scripts::Managers::SimsManager* sims = buttons.sims.Get();
    switch (resident) {
    case 0: return {buttons.womanUnlockButton.Get(), buttons.womanUpgradeButton.Get(), buttons.womanUnlockChoice.Get(), sims ? sims->SimWoman.Get() : nullptr};
    case 1: return {buttons.manUnlockButton.Get(), buttons.manUpgradeButton.Get(), buttons.manUnlockChoice.Get(), sims ? sims->SimMan.Get() : nullptr};
    default: return {buttons.petUnlockButton.Get(), buttons.petUpgradeButton.Get(), buttons.petUnlockChoice.Get(), sims ? sims->SimPet.Get() : nullptr};
    }
}

} // namespace

void RoomSpender::BeginVisit() {
    items.clear();
    for (Item* item : world.FindObjectsOfType<Item>(true)) items.emplace_back(item);
    videoTried.fill(false);
    unreachable.fill(false);
    tapped = nullptr;
    framesSinceTap = 0;
    done = false;
    stage = Stage::Spending;
    const auto found = world.FindObjectsOfType<Buttons>(true);
    buttons = found.empty() ? nullptr : found.front();
    unlockTried.fill(false);
    unlockWaitFrames = 0;
    buttonWaitFrames = 0;
    dressing = -1;
}

bool RoomSpender::Busy() const {
    for (const Engine::Ref<Item>& ref : items) {
        Item* item = ref.Get();
        if (item == nullptr || AtTop(*item)) continue;
        const auto* events = item->itemEventHandler.Get();
        if (events != nullptr && events->currentCor.IsRunning()) return true;
        const auto* choice = item->GetGameObject().GetComponent<RewardedChoice>();
        if (choice != nullptr && choice->IsPending()) return true;
        // Open items that are shut for a while are in the middle of an upgrade or a payment's squash
        // (while a resident is dressed the furniture is shut for all that time).
        if (dressing < 0 && !item->setUnclickableOnStart && !item->CanClickable()) return true;
    }
    return false;
}

int RoomSpender::ResidentOf(const Item& item) const {
    const Buttons* screen = buttons.Get();
    for (int resident = 0; screen != nullptr && resident < kResidents; ++resident) {
        const auto* sim = PartsOf(*screen, resident).sim;
        if (sim == nullptr) continue;
        for (const Engine::Ref<Item>& worn : {sim->item1, sim->item2, sim->item3}) {
            if (worn.Get() == &item) return resident;
        }
    }
    return -1;
}

bool RoomSpender::Candidate(const Item& item) const {
    const int resident = ResidentOf(item);
    if (resident < 0) return dressing >= 0 || item.CanClickable();
    // A resident's items are reached through its upgrade screen, once it is unlocked.
    const auto* sim = PartsOf(*buttons.Get(), resident).sim;
    if (!sim->GetGameObject().ActiveSelf()) return false;
    return resident != dressing || item.CanClickable();
}

Item* RoomSpender::NextItem() const {
    const bool hasStars = Kiln::Economy::GameEconomy::PlayerStar() > 0;
    Item* cheapest = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const Engine::Ref<Item>& ref : items) {
        Item* item = ref.Get();
        if (item == nullptr || item->IsFtue() || AtTop(*item) || unreachable[static_cast<std::size_t>(Slot(*item))] || !Candidate(*item)) continue;
        if (item->IsRw()) {
            // A free upgrade comes first, once a visit.
            if (!videoTried[static_cast<std::size_t>(Slot(*item))]) return item;
            continue;
        }
        const auto* stars = item->itemStarHandler.Get();
        const int needed = stars != nullptr ? stars->ShownRequiredStar() : 0;
        // A level paid already (a game closed before its stars landed) upgrades without a star.
        if (needed > 0 && !hasStars) continue;
        if (needed < fewest) {
            fewest = needed;
            cheapest = item;
        }
    }
    return cheapest;
}

bool RoomSpender::Tap(Item& item) {
    auto* label = item.itemWorldCanvasHandler.Get();
    Engine::GameObject* pill = label != nullptr ? label->worldCanvasHolder.Get() : nullptr;
    if (pill == nullptr || !world.System<Engine::Input>().TapObject(*pill)) return false;
    tapped = &item;
    tappedStars = Kiln::Economy::GameEconomy::PlayerStar();
    tappedLevel = item.itemLevelHandler ? item.itemLevelHandler->CurrentLevel() : 0;
    framesSinceTap = 0;
    if (item.IsRw()) videoTried[static_cast<std::size_t>(Slot(item))] = true;
    return true;
}

bool RoomSpender::ResidentsBusy() const {
    const Buttons* screen = buttons.Get();
    if (screen == nullptr) return false;
    for (int resident = 0; resident < kResidents; ++resident) {
        const RewardedChoice* choice = PartsOf(*screen, resident).choice;
        if (choice != nullptr && choice->IsPending()) return true;
    }
    // Leaving the upgrade screen: until the exit button has shrunk away.
    return stage == Stage::Leaving && Shown(screen->exitButton.Get());
}

bool RoomSpender::TapButton(const Kiln::UI::BouncyButton* button) {
    return Pressable(button) && world.System<Engine::Input>().TapObject(button->GetGameObject());
}

bool RoomSpender::TapReadyOffer(bool waitForIt) {
    const Buttons* screen = buttons.Get();
    for (int resident = 0; screen != nullptr && resident < kResidents; ++resident) {
        if (unlockTried[static_cast<std::size_t>(resident)]) continue;
        const Kiln::UI::BouncyButton* offer = PartsOf(*screen, resident).unlock;
        if (!Shown(offer)) continue;
        // The offer slides in and waits for a video first.
        const bool reachable = Pressable(offer) && world.System<Engine::Input>().ScreenPointOf(offer->GetGameObject());
        if (reachable) {
            unlockTried[static_cast<std::size_t>(resident)] = true;
            return TapButton(offer);
        }
        if (!waitForIt) continue;
        // Nothing else to do: a player waits a little for it.
        if (++unlockWaitFrames < kUnlockWaitFrames) return true;
        unlockTried[static_cast<std::size_t>(resident)] = true;
    }
    return false;
}

void RoomSpender::Spend() {
    if (TapReadyOffer(false)) return;
    Item* next = NextItem();
    if (next == nullptr) {
        if (!TapReadyOffer(true)) stage = Stage::Done;
        return;
    }
    const int resident = ResidentOf(*next);
    if (resident < 0) {
        if (!Tap(*next)) unreachable[static_cast<std::size_t>(Slot(*next))] = true;
        return;
    }
    // The cheapest is a resident's: to its upgrade screen, once its button
    // has slid in (a visit's first moments) or come back.
    if (!TapButton(PartsOf(*buttons.Get(), resident).upgrade)) {
        if (++buttonWaitFrames >= kUnlockWaitFrames) unreachable[static_cast<std::size_t>(Slot(*next))] = true;
        return;
    }
    dressing = resident;
    dressingFrames = 0;
    stage = Stage::Dressing;
}

void RoomSpender::SpendOnDressed() {
    ++dressingFrames;
    Item* next = NextItem();
    if (next != nullptr && ResidentOf(*next) == dressing) {
        // The upgrade camera may still be swinging round: a label not yet in view is waited for.
        if (!Tap(*next) && dressingFrames > kCameraSettleFrames) unreachable[static_cast<std::size_t>(Slot(*next))] = true;
        return;
    }
    // Something else is cheaper now, or nothing is left: out through the exit button once it has grown in.
    if (TapButton(buttons ? buttons->exitButton.Get() : nullptr)) stage = Stage::Leaving;
}

bool RoomSpender::Tick() {
    if (done) return false;
    if (world.System<Engine::Input>().HasQueuedInput()) return true;
    if (Item* last = tapped.Get()) {
        // The tap must show: a spend, a video asked for, an upgrade, or an item shut meanwhile.
        const bool answered = Kiln::Economy::GameEconomy::PlayerStar() != tappedStars || Busy() ||
                              (last->itemLevelHandler && last->itemLevelHandler->CurrentLevel() != tappedLevel);
        if (!answered && ++framesSinceTap < kTapAnswerFrames) return true;
        if (!answered) unreachable[static_cast<std::size_t>(Slot(*last))] = true;
        tapped = nullptr;
    }
    if (Busy() || ResidentsBusy()) return true;
    switch (stage) {
    case Stage::Spending: Spend(); return true;
    case Stage::Dressing: SpendOnDressed(); return true;
    case Stage::Leaving:
        dressing = -1;
        stage = Stage::Spending;
        return true;
    case Stage::Done: break;
    }
    done = true;
    return false;
}

} // namespace Huedeck::Sim
