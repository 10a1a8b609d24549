#pragma once

#include "map/MapContent.h"
#include "shell/ProgressionType.h"

namespace Engine {
class GameObject;
class RectTransform;
class ScrollView;
class VirtualCamera;
class World;
} // namespace Engine
namespace Kiln::UI {
class AdventureUI;
class UIManager;
} // namespace Kiln::UI
namespace Main::Scripts::Managers {
class CameraController;
class ParticleManager;
} // namespace Main::Scripts::Managers
namespace ProgressionMap {
class CameraScroller;
class NodeSaveManager;
class NodesHolder;
class ProgressionMapManager;
} // namespace ProgressionMap
namespace ProgressionMap::FinalNode {
class FinalNode;
}

namespace Huedeck::Scenes {

// What the map view is handed by the meta scene's builder.
struct MapViewWiring {
    ProgressionMap::ProgressionType progression = ProgressionMap::ProgressionType::Room;
    // The screen whose play button animation and prompts hold map touches back.
    Kiln::UI::AdventureUI* adventureUI = nullptr;
    Kiln::UI::UIManager* uiManager = nullptr;
    // The cameras that switch between the room and the map.
    Main::Scripts::Managers::CameraController* cameras = nullptr;
    // Whose templates give a newly opened node its burst.
    Main::Scripts::Managers::ParticleManager* particles = nullptr;
    // The screen element the map's invisible scroll view covers, under the
    // screen's buttons.
    Engine::RectTransform* screen = nullptr;
};

// The objects of a built map view.
struct MapView {
    // Everything in the world that belongs to the map, out of the room's way.
    Engine::GameObject* root = nullptr;
    Engine::VirtualCamera* rig = nullptr;
    Engine::ScrollView* scroll = nullptr;
    ProgressionMap::NodesHolder* nodes = nullptr;
    ProgressionMap::NodeSaveManager* saves = nullptr;
    ProgressionMap::ProgressionMapManager* manager = nullptr;
    ProgressionMap::CameraScroller* scroller = nullptr;
    ProgressionMap::FinalNode::FinalNode* finalNode = nullptr;
};

// Where the map stands: beside the room, far enough that neither is in the
// other's picture. Only x is moved, so depths read the same in the map's
// own space and in the world.
inline constexpr float kMapViewOffsetX = -60.0f;

// Builds the adventure map into the meta scene: its ground and scenery, the
// forty level nodes with their models, labels, star marks, path segments
// and walking figures, the final node, the map camera rig with its
// scroller, the touch input, and the managers that load and save the map's
// progress (ProgressionMapManager starts it all). The caller wires the rig
// into the cameras.
MapView BuildMapView(Engine::World& world, const ProgressionMap::MapContent& content, const MapViewWiring& wiring);

} // namespace Huedeck::Scenes
