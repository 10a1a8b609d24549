#pragma once

#include "engine/core/Component.h"

namespace Main::Scripts::UserInterface {

// Marks the room's part of the meta scene's screen: the residents' buttons
// and the upgrade screen's exit button hang from its object.
class RoomUI final : public Engine::Component {};

} // namespace Main::Scripts::UserInterface
