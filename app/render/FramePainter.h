#pragma once

#include "app/render/DepthSceneDrawer.h"
#include "app/render/DrawList.h"
#include "app/render/InterfaceDrawer.h"
#include "app/render/SceneDrawer.h"

namespace Engine {
class World;
}

namespace App {

// Builds a whole frame's draw list from the world as it stands: the main
// camera's background, the scene it sees, world-space canvases, then the
// screen-space interface on top. A camera that asks for a depth buffer
// (the room and the map) has its meshes drawn by the depth-buffered
// drawer, with particle bursts and lines over them; any other (the card
// table) by the painter's order. Reads the world only; drawing changes
// nothing in the game.
class FramePainter {
public:
    void Paint(Engine::World& world, DrawList& list);
    [[nodiscard]] const DepthSceneDrawer& DepthScene() const noexcept { return depthScene; }

private:
    SceneDrawer scene;
    DepthSceneDrawer depthScene;
    InterfaceDrawer interface;
};

} // namespace App
