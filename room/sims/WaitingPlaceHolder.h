#pragma once

#include "room/sims/WaitingPlace.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Main::Scripts::Utilities {
class ColorSwitcher;
}

namespace Main::Scripts::RoomNavMeshSystem {

// Every place of the room a resident can stand or rest at, on both
// floors, the upgrade place apart, and the furniture that greys while a
// resident is dressed. Finding a place never claims it: the caller does.
class WaitingPlaceHolder final : public Engine::Component {
public:
    // Random picks tried before the list is walked in order.
    static constexpr int RandomTries = 256;

    std::vector<Engine::Ref<Main::Scripts::Sims::WaitingPlace>> allWaitingPlaces;
    std::vector<Engine::Ref<Utilities::ColorSwitcher>> colorSwitchers;
    Engine::Ref<Main::Scripts::Sims::WaitingPlace> upgradePlace;

    // A free place on the floor: up to 256 random picks (a rest point will
    // do), then the first free place of the floor that is no rest point;
    // nullptr when there is none.
    [[nodiscard]] Main::Scripts::Sims::WaitingPlace* GetRandomWaitingPlace(Main::Scripts::Sims::Floor floor);
    // The first free rest point of the floor, which it claims; when there is
    // none, the last place of the list, unclaimed (nullptr for an empty list).
    // `claimed`, when given, tells which of the two it was.
    [[nodiscard]] Main::Scripts::Sims::WaitingPlace* GetAvailableRestPlace(Main::Scripts::Sims::Floor floor, bool* claimed = nullptr);
    void MakeGrayAllFurniture();
    void MakeOriginalColorAllFurniture();
};

} // namespace Main::Scripts::RoomNavMeshSystem
