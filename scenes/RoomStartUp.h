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

// The meta scene opens on the room: the room view at once, without the
// wipe, and the room-switch button hidden; once the scene runs, the play
// button pops in. (The map's start-up takes over the first two when the
// map view lands in the scene.)
class RoomStartUp final : public Engine::Component {
public:
    // Seconds before the play button pops in, while the room settles on screen.
    static constexpr float PlayButtonDelay = 0.3f;

    Engine::Ref<Main::Scripts::Managers::CameraController> cameras;
    Engine::Ref<Kiln::UI::AdventureUI> adventure;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Huedeck::Scenes
