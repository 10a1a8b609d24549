/*
 * Polls for the primary button's release in the late update and reopens the tap gate.
 */
#include "room/ItemInputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Main::Scripts::Room {

void ItemInputManager::LateUpdate() {
    if (GetWorld().System<Engine::Input>().GetMouseButtonUp(0)) itemCanClickable = true;
}

} // namespace Main::Scripts::Room
