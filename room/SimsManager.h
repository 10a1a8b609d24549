#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Main::Scripts::Room {

// The residents' manager. What the furniture needs of it is its upgrade
// mode: while a resident stands on the upgrade place being dressed, the
// furniture takes no taps (ItemFurniture).
class SimsManager final : public Engine::Component {
public:
    // Raised when a resident enters the upgrade place.
    Engine::Event<> UpgradeEnter;
    // Raised when the resident leaves it.
    Engine::Event<> UpgradeExit;
};

} // namespace Main::Scripts::Room
