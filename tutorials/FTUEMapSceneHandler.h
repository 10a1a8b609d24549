#pragma once

#include "engine/core/Component.h"

namespace Main::Scripts::FTUE {

// The map view's place for first-time guidance. The map teaches nothing of
// its own today: a new player meets it after the level and room tutorials,
// and its nodes explain themselves. The handler stands in the map view, the
// way each scene's tutorial handler stands in its scene, so that a map step
// added later has its owner and its wiring in the scene builder already.
class FTUEMapSceneHandler final : public Engine::Component {};

} // namespace Main::Scripts::FTUE
