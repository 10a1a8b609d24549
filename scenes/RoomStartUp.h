#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Kiln::UI {
class AdventureUI;
}
namespace Main::Scripts::Managers {
class CameraController;
}

namespace Huedeck::Scenes {

// Once the meta scene runs, the play button pops in. The first view is the
// map's ProgressionMapManager's to choose; a scene built without a map
// opens on the room at once, without the wipe, the room-switch button hidden.
class RoomStartUp final : public Engine::Component {
public:
    // Seconds before the play button pops in, while the room settles on screen.
    static constexpr float PlayButtonDelay = 0.3f;

    Engine::Ref<Main::Scripts::Managers::CameraController> cameras;
    Engine::Ref<Kiln::UI::AdventureUI> adventure;
    // No map chooses the view: this opens the room.
    bool choosesView = true;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Huedeck::Scenes
