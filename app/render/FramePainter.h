#pragma once

#include "app/render/DrawList.h"
#include "app/render/InterfaceDrawer.h"
#include "app/render/SceneDrawer.h"

namespace Engine {
class World;
}

namespace App {

// Builds a whole frame's draw list from the world as it stands: the main
// camera's background, the scene it sees, world-space canvases, then the
// screen-space interface on top. Reads the world only; drawing changes
// nothing in the game.
class FramePainter {
public:
    void Paint(Engine::World& world, DrawList& list);

private:
    SceneDrawer scene;
    InterfaceDrawer interface;
};

} // namespace App
