/*
 * Ties an item's tap state to two events of the residents' manager while the component is enabled;
 * without that manager nothing is subscribed and the item keeps its state.
 */
#include "room/ItemFurniture.h"

#include "room/Item.h"
#include "room/SimsManager.h"

namespace Main::Scripts::Room {

void ItemFurniture::OnEnable() {
    Managers::SimsManager* residents = sims.Get();
    if (residents == nullptr) return;
    entered = residents->UpgradeEnter.Subscribe([this] {
        if (Item* furniture = item.Get()) furniture->CloseClickable();
    });
    left = residents->UpgradeExit.Subscribe([this] {
        if (Item* furniture = item.Get()) furniture->OpenClickable();
    });
}

void ItemFurniture::OnDisable() {
    entered.Reset();
    left.Reset();
}

} // namespace Main::Scripts::Room
