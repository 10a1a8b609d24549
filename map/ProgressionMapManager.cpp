/*
 * Chooses which of two views the scene opens on and switches between them. A single flag,
 * showingMap, drives the button's caption, the camera and the visibility of the map's objects, so
 * it is set before any of them is updated. Start sets up the view first and then loads progress.
 * Later switches come from the button's subscription, and a delayed routine finishes the change to
 * the room.
 */
#include "map/ProgressionMapManager.h"

#include "map/AdventureUI.h"
#include "map/CameraController.h"
#include "map/NodeSaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BetterWaitForSeconds.h"

namespace ProgressionMap {

void ProgressionMapManager::OnEnable() {
    const Kiln::UI::AdventureUI* screen = adventureUI.Get();
    Engine::Button* button = screen != nullptr ? screen->switchRoomButton.Get() : nullptr;
    // The handler captures this, so the subscription is kept in a member and dropped in OnDisable;
    // enabling again subscribes anew.
    if (button != nullptr) switchClicked = button->OnClick.Subscribe([this] { SwitchView(); });
}

void ProgressionMapManager::OnDisable() { switchClicked.Reset(); }

void ProgressionMapManager::NameSwitch() const {
    const Kiln::UI::AdventureUI* screen = adventureUI.Get();
    const Engine::Button* button = screen != nullptr ? screen->switchRoomButton.Get() : nullptr;
    Engine::Text* caption = button != nullptr ? button->GetGameObject().GetComponentInChildren<Engine::Text>() : nullptr;
    if (caption != nullptr) caption->SetText(showingMap ? "ROOM" : "MAP");
}

void ProgressionMapManager::Start() {
    showingMap = Adventure();
    if (Main::Scripts::Managers::CameraController* cameras = cameraController.Get()) {
        if (showingMap) {
            cameras->OpenAdventureCam(false);
        } else {
            cameras->OpenRoomCam(false);
        }
    }
    if (!Adventure()) {
        if (Kiln::UI::AdventureUI* screen = adventureUI.Get()) screen->SwitchToRoom();
    }
    ShowMap(showingMap);
    NameSwitch();
    NodeSaveManager* saves = nodeSaveManager.Get();
    // Leaving here costs only the progress: camera, map and caption are already set.
    if (saves == nullptr) return;
    saves->LoadNodeStates();
    // Needs the states loaded just above, and runs only when the map is the opening view.
    if (showingMap) saves->RevealLastPlay();
}

void ProgressionMapManager::ShowMap(bool shown) {
    if (Engine::GameObject* view = mapView.Get()) view->SetActive(shown);
    if (Engine::GameObject* scroll = mapScroll.Get()) scroll->SetActive(shown);
}

void ProgressionMapManager::SwitchView() {
    Main::Scripts::Managers::CameraController* cameras = cameraController.Get();
    if (cameras == nullptr || !Adventure()) return;
    showingMap = !showingMap;
    // Ends a wait left from an earlier switch. Without this, going to the room, back and to the
    // room again quickly would let the first wait hide the map during the latest camera change.
    hiding.Stop();
    NameSwitch();
    if (showingMap) {
        ShowMap(true);
        cameras->OpenAdventureCam(true);
        return;
    }
    cameras->OpenRoomCam(true);
    hiding = StartRoutine(HideMapAfterChange());
}

Engine::Routine ProgressionMapManager::HideMapAfterChange() {
    const Main::Scripts::Managers::CameraController* cameras = cameraController.Get();
    // The change darkens the picture, moves the camera, then lightens it again.
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(2.0f * (cameras != nullptr ? cameras->cameraChangeDuration : 1.0f));
    if (!showingMap) ShowMap(false);
}

} // namespace ProgressionMap
