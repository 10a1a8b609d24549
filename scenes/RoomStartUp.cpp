/*
 * Opens the room view in Awake when no map chooses it, then pops in the play button in Start,
 * skipping unset references.
 */
#include "scenes/RoomStartUp.h"

#include "map/AdventureUI.h"
#include "map/CameraController.h"

namespace Huedeck::Scenes {

void RoomStartUp::Awake() {
    if (!choosesView) return;
    if (auto* controller = cameras.Get()) controller->OpenRoomCam(false);
    if (auto* screen = adventure.Get()) screen->SwitchToRoom();
}

void RoomStartUp::Start() {
    if (auto* screen = adventure.Get()) screen->OpenPlayButton(PlayButtonDelay);
}

} // namespace Huedeck::Scenes
