#pragma once

#include "map/ProgressionSelector.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
class GameObject;
}
namespace Kiln::UI {
class AdventureUI;
}

namespace Main::Scripts::Managers {
class CameraController;
}

namespace ProgressionMap {

class NodeSaveManager;

// The meta scene's start as the progression type has it. In the room
// progression (the shipped one) the scene opens on the room and its switch
// to the map is hidden; in the adventure progression it opens on the map,
// and the switch button leads to the room and back with the animated
// camera change. Either way the map's progress is loaded, so that the
// last play is folded in and the stars can be written back.
class ProgressionMapManager final : public Engine::Component {
public:
    ProgressionSelector progressionSelector;
    Engine::Ref<Main::Scripts::Managers::CameraController> cameraController;
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;
    Engine::Ref<NodeSaveManager> nodeSaveManager;
    // The map's objects and the scroll view that drags it: hidden while
    // the room is shown, so that they neither draw nor take drags there.
    Engine::Ref<Engine::GameObject> mapView;
    Engine::Ref<Engine::GameObject> mapScroll;

    [[nodiscard]] bool ShowsMap() const noexcept { return showingMap; }
    // The switch button: from the map to the room or back, animated.
    void SwitchView();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowMap(bool shown);
    // The switch button names the view it leads to.
    void NameSwitch() const;
    // Hides the map once the camera has left it.
    Engine::Routine HideMapAfterChange();

    [[nodiscard]] bool Adventure() const noexcept {
        return progressionSelector.progressionType == ProgressionType::Adventure;
    }

    bool showingMap = false;
    Engine::RoutineHandle hiding;
    Engine::Subscription switchClicked;
};

} // namespace ProgressionMap
