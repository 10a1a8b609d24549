/*
 * Hands out the room's places and switches its furniture between grey and its own colours.
 * GetRandomWaitingPlace leaves the place unclaimed for the caller to mark, while
 * GetAvailableRestPlace marks a free rest point itself, so callers must treat the two results
 * differently.
 */
#include "room/sims/WaitingPlaceHolder.h"

#include "puzzle/ColorSwitcher.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Main::Scripts::RoomNavMeshSystem {

namespace {

bool FreeOn(const Main::Scripts::Sims::WaitingPlace* place, Main::Scripts::Sims::Floor floor) {
    return place != nullptr && place->floor == floor && !place->isFull;
}

} // namespace

Main::Scripts::Sims::WaitingPlace* WaitingPlaceHolder::GetRandomWaitingPlace(Main::Scripts::Sims::Floor floor) {
    const int count = static_cast<int>(allWaitingPlaces.size());
    if (count == 0) return nullptr;
    Engine::Random& random = GetWorld().Random();
    // The draws can hit taken places or the other floor and so miss a free one; unlike the scan
    // below, they may also return a rest point.
    for (int attempt = 0; attempt < RandomTries; ++attempt) {
        Main::Scripts::Sims::WaitingPlace* place = allWaitingPlaces[static_cast<std::size_t>(random.Range(0, count))].Get();
        if (FreeOn(place, floor)) return place;
    }
    // Takes the first free standing place in list order, so that unlucky draws alone do not leave
    // a resident without one.
    for (const Engine::Ref<Main::Scripts::Sims::WaitingPlace>& entry : allWaitingPlaces) {
        Main::Scripts::Sims::WaitingPlace* place = entry.Get();
        if (FreeOn(place, floor) && !place->isRestPoint) return place;
    }
    return nullptr;
}

Main::Scripts::Sims::WaitingPlace* WaitingPlaceHolder::GetAvailableRestPlace(Main::Scripts::Sims::Floor floor, bool* claimed) {
    if (claimed != nullptr) *claimed = false;
    for (const Engine::Ref<Main::Scripts::Sims::WaitingPlace>& entry : allWaitingPlaces) {
        Main::Scripts::Sims::WaitingPlace* place = entry.Get();
        if (!FreeOn(place, floor) || !place->isRestPoint) continue;
        // Marked before returning, so that the next caller cannot be given the same rest point.
        place->isFull = true;
        if (claimed != nullptr) *claimed = true;
        return place;
    }
    // With no rest point free, the last place in the list is returned whatever its floor or use;
    // claimed stays false to tell the caller that the place is not its own.
    return allWaitingPlaces.empty() ? nullptr : allWaitingPlaces.back().Get();
}

void WaitingPlaceHolder::MakeGrayAllFurniture() {
    for (const Engine::Ref<Utilities::ColorSwitcher>& entry : colorSwitchers) {
        if (Utilities::ColorSwitcher* switcher = entry.Get()) switcher->SetMaterialColorToGray();
    }
}

void WaitingPlaceHolder::MakeOriginalColorAllFurniture() {
    for (const Engine::Ref<Utilities::ColorSwitcher>& entry : colorSwitchers) {
        if (Utilities::ColorSwitcher* switcher = entry.Get()) switcher->SetMaterialColorToBack();
    }
}

} // namespace Main::Scripts::RoomNavMeshSystem
