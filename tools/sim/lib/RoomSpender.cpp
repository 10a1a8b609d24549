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

#include <limits>

namespace Huedeck::Sim {

namespace {

using Main::Scripts::Room::Item;

bool AtTop(Item& item) { return item.itemLevelHandler && item.itemLevelHandler->IsItemLevelMax(); }

int Slot(const Item& item) {
    const int id = item.Id();
    return id >= 0 && id < 16 ? id : 0;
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
}

bool RoomSpender::Busy() const {
    for (const Engine::Ref<Item>& ref : items) {
        Item* item = ref.Get();
        if (item == nullptr || AtTop(*item)) continue;
        const auto* events = item->itemEventHandler.Get();
        if (events != nullptr && events->currentCor.IsRunning()) return true;
        const auto* choice = item->GetGameObject().GetComponent<RewardedChoice>();
        if (choice != nullptr && choice->IsPending()) return true;
        // Open items that are shut for a while are in the middle of an upgrade or a payment's squash.
        if (!item->setUnclickableOnStart && !item->CanClickable()) return true;
    }
    return false;
}

Item* RoomSpender::NextItem() const {
    const bool hasStars = Kiln::Economy::GameEconomy::PlayerStar() > 0;
    Item* cheapest = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const Engine::Ref<Item>& ref : items) {
        Item* item = ref.Get();
        if (item == nullptr || !item->CanClickable() || item->IsFtue() || AtTop(*item) || unreachable[static_cast<std::size_t>(Slot(*item))]) continue;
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
    if (Busy()) return true;
    Item* next = NextItem();
    if (next == nullptr || !Tap(*next)) {
        if (next != nullptr) unreachable[static_cast<std::size_t>(Slot(*next))] = true;
        done = next == nullptr;
        return !done;
    }
    return true;
}

} // namespace Huedeck::Sim
