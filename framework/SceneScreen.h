#pragma once

#include "engine/core/Component.h"
#include "shell/SceneType.h"

namespace Kiln::UI {

// A screen that belongs to one kind of scene (the game screen, the map's
// adventure screen, the room screen). The scene's interface root shows the
// one of the scene kind last requested and hides the others.
class SceneScreen : public Engine::Component {
public:
    // The kind of scene this screen is shown in.
    [[nodiscard]] virtual Main::Scripts::GlobalSettings::SceneType ShownIn() const = 0;
};

} // namespace Kiln::UI
