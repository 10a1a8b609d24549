/*
 * Turns the map's content into world objects in one pass and hands back pointers to them.
 * BuildMapView makes the root, the NodesHolder and the camera rig first, because the helpers read
 * them through MapParts: the root as parent, the holder for the nodes' references, the rig's
 * rotation to turn labels and stars to the camera. Ground, nodes and final node follow, then the
 * save and progression managers, and last the scroll view if there is a screen to cover. Touch
 * targets, labels, figures and star marks are left inactive.
 */
#include "scenes/MapView.h"

#include "framework/InterfaceParts.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/models/ModelBuilder.h"
#include "engine/paths/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/UIManager.h"
#include "map/AdventureLine.h"
#include "map/AdventureUI.h"
#include "map/CameraController.h"
#include "map/CameraScroller.h"
#include "map/FinalNode.h"
#include "map/MapTouchInput.h"
#include "map/Node.h"
#include "map/NodeModelHandler.h"
#include "map/NodeOnClicked.h"
#include "map/NodeSaveManager.h"
#include "map/NodeStarHandler.h"
#include "map/NodeStateHandler.h"
#include "map/NodeStates.h"
#include "map/NodeWorldCanvas.h"
#include "map/NodesHolder.h"
#include "map/ParticleManager.h"
#include "map/ProgressionMapManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Huedeck::Scenes {

namespace {

using namespace ProgressionMap;
namespace Final = ProgressionMap::FinalNode;

// The closed look of every node and the earned star.
const Engine::Material kClosedBase("Matte", {0.66f, 0.65f, 0.71f, 1.0f});
// The three materials go onto the NodesHolder in BuildMapView, so the nodes share one set through
// their nodesHolder reference.
const Engine::Material kClosedInner("Matte", {0.49f, 0.48f, 0.57f, 1.0f});
const Engine::Material kEarnedStar("Glow", {1.0f, 0.78f, 0.23f, 1.0f});
// The path: warm sand, as wide as a footpath at this scale.
constexpr Engine::Color kPathColor{0.93f, 0.80f, 0.55f, 1.0f};
constexpr float kPathWidth = 0.42f;
// Samples per path segment's drawn line, and how far it keeps off the nodes
// at its ends (a node's radius at rest and a little more).
constexpr int kPathSamples = 24;
// Lengths along the curve in world units; PathLine turns them into fractions of the spline's
// length.
constexpr float kNodeClearance = 0.78f;
constexpr float kFinalNodeClearance = 1.35f;
// Raises the drawn line a little, so that it does not share a plane with flat ground under it and
// flicker.
constexpr float kPathLift = 0.02f;
// World units per canvas unit of a node's label, and the label's badge.
constexpr float kLabelScale = 0.01f;
// In canvas units: 96 at a scale of 0.01 makes a badge 0.96 world units across.
constexpr float kBadgeSize = 96.0f;
constexpr Engine::Color kBadgeColor{1.0f, 0.98f, 0.93f, 0.96f};
constexpr Engine::Color kLabelTextColor{0.24f, 0.19f, 0.31f, 1.0f};
// The final node's label stands higher, over its towers.
constexpr float kFinalLabelHeight = 3.3f;
// The star marks: in front of the node, in a shallow arc, facing the camera.
constexpr float kStarSize = 0.42f;
// Much thinner than kStarSize, so a star is a flat plate turned to the camera.
constexpr float kStarDepth = 0.1f;
// Relative to the node. The middle star stands higher (0.40 against 0.32) and further forward
// (-0.98 against -0.86), which gives the arc.
const Engine::Vector3 kStarPlaces[] = {{-0.58f, 0.32f, -0.86f}, {0.0f, 0.40f, -0.98f}, {0.58f, 0.32f, -0.86f}};
// The walking figure beside a node at rest.
constexpr float kFigureSize = 1.45f;
// The ground reaches this far past the path on every side.
constexpr float kGroundMargin = 40.0f;

Engine::GameObject& Child(Engine::World& world, const std::string& name, Engine::Transform& parent,
                          const Engine::Vector3& at = Engine::Vector3::Zero()) {
    // The position is local to the parent. With the default of zero the child shares its parent's
    // space, which the path objects rely on.
    Engine::GameObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// A label facing the map camera: a round badge with a number on a world canvas.
Engine::Text& AddBadge(Engine::World& world, Engine::Transform& holder, const Engine::Quaternion& facing) {
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Canvas");
    canvas.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    Engine::Transform& transform = canvas.GetTransform();
    transform.SetParent(&holder, false);
    // Brings canvas units down to world size; the badge and number below are sized in canvas units
    // and inherit this scale.
    transform.SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    // Facing is a world rotation, so it is set after the canvas has its parent.
    transform.SetRotation(facing);
    Engine::RectTransform& badge = Engine::CreateElement(world, "Badge", transform, {kBadgeSize, kBadgeSize});
    Kiln::UI::Parts::Paint(badge, kBadgeColor, false, "Circle");
    Engine::RectTransform& number = Engine::CreateElement(world, "LevelText", badge.GetTransform(), {kBadgeSize, kBadgeSize});
    // The text starts empty; the component that receives the returned reference as its levelText
    // has to fill it in.
    return Kiln::UI::Parts::Label(number, "", 52.0f, kLabelTextColor);
}

// The drawn line of a segment: its spline between the two nodes' edges.
std::vector<Engine::Vector3> PathLine(const Engine::Spline& spline, float startClearance, float endClearance) {
    // The lower bound keeps the two divisions below defined when the nodes coincide and the spline
    // has no length.
    const float length = std::max(spline.Length(), 1e-3f);
    // Clearances become fractions of the curve. On a length of 4, 0.78 gives 0.195 to 0.805. On a
    // length of 1 they would cross (0.78 to 0.22), so the limits leave the middle tenth, 0.45 to
    // 0.55, and the line never runs backwards.
    const float from = std::min(startClearance / length, 0.45f);
    const float to = std::max(1.0f - endClearance / length, 0.55f);
    std::vector<Engine::Vector3> points;
    // Both ends are sampled, so 24 steps make 25 points.
    points.reserve(kPathSamples + 1);
    for (int i = 0; i <= kPathSamples; ++i) {
        Engine::Vector3 point = spline.PointAt(from + (to - from) * static_cast<float>(i) / kPathSamples);
        point.y += kPathLift;
        points.push_back(point);
    }
    return points;
}

// What the helpers share during one build. It holds references, so it must not outlive
// BuildMapView's arguments and local view. The view's root and nodes must be set before a helper
// runs. The content must hold each model asked for by name, since the helpers dereference the
// result of Model() directly.
struct MapParts {
    Engine::World& world;
    const MapContent& content;
    const MapViewWiring& wiring;
    MapView& view;
    Engine::Quaternion facing;
};

// Takes the depth range from the first node to the final node, so the layout needs at least one
// node, with the final node the furthest away.
void BuildGround(const MapParts& parts) {
    const MapLayout& layout = parts.content.layout;
    const float near = layout.nodes.front().z;
    const float far = layout.finalNode.z;
    Engine::GameObject& ground = Engine::BuildModel(parts.world, *parts.content.Model("ground"), &parts.view.root->GetTransform());
    ground.GetTransform().SetLocalPosition({0.0f, 0.0f, (near + far) * 0.5f});
    // The margin is added at both ends. With nodes from z 0 to 200, the centre is 100 and the
    // depth scale 280, which on a ground model one unit deep reaches from -40 to 240.
    ground.GetTransform().SetLocalScale({2.0f * kGroundMargin, 1.0f, far - near + 2.0f * kGroundMargin});
    // The ground fills every pixel of the map: looking up shadows on all of
    // them would cost every scrolling frame more than the rest of the picture.
    for (Engine::MeshRenderer* meadow : ground.GetComponentsInChildren<Engine::MeshRenderer>()) meadow->SetReceiveShadows(false);
    for (const MapScenery& piece : layout.scenery) {
        Engine::GameObject& model = Engine::BuildModel(parts.world, *parts.content.Model(piece.model), &parts.view.root->GetTransform());
        model.GetTransform().SetLocalPosition(piece.position);
        model.GetTransform().SetLocalEulerAngles({0.0f, piece.turn, 0.0f});
        // One size for all three axes keeps the piece's proportions.
        model.GetTransform().SetLocalScale({piece.size, piece.size, piece.size});
    }
}

// Builds three star slots under the node and hands their mark renderers to the star handler in the
// order of kStarPlaces, so an index there means the same place on each node.
void AddStars(const MapParts& parts, Engine::Transform& node, NodeStarHandler& stars) {
    Engine::GameObject& row = Child(parts.world, "Stars", node);
    for (const Engine::Vector3& place : kStarPlaces) {
        Engine::GameObject& slot = Engine::BuildModel(parts.world, *parts.content.Model("star_mark"), &row.GetTransform());
        slot.GetTransform().SetLocalPosition(place);
        // A world rotation, unlike the local position and scale around it, so the star faces the
        // camera whatever its parents' rotation.
        slot.GetTransform().SetRotation(parts.facing);
        slot.GetTransform().SetLocalScale({kStarSize, kStarSize, kStarDepth});
        // Only this part is hidden; the rest of the slot's model stays as built. The star_mark
        // model must have a part named "mark", because the result is used without a test.
        Engine::GameObject* mark = Engine::FindModelPart(slot, "mark");
        // The marks wait hidden until the node opens.
        mark->SetActive(false);
        stars.meshRenderers.emplace_back(mark->GetComponent<Engine::MeshRenderer>());
    }
}

// The segment leaving node `index`, with its figure, drawn up to the next node's edge.
AdventureLine& AddSegment(const MapParts& parts, Engine::GameObject& nodeObject, int index) {
    // The path and the figure hang on the map's root, not on the node, so the layout's coordinates
    // apply to them unchanged and scaling or hiding the node does not touch them.
    const MapLayout& layout = parts.content.layout;
    Engine::Transform& root = parts.view.root->GetTransform();
    Engine::GameObject& path = Child(parts.world, "Path_" + std::to_string(index), root);
    auto& spline = path.AddComponent<Engine::Spline>();
    spline.SetPoints(layout.SegmentPath(index));
    // The walker's own size is set inside it: the segment grows and shrinks
    // the figure from and to nothing around a scale of one.
    Engine::GameObject& figure = Child(parts.world, "Pioneer_" + std::to_string(index), root);
    Engine::GameObject& walker = Engine::BuildModel(parts.world, *parts.content.Model("figure"), &figure.GetTransform());
    walker.GetTransform().SetLocalScale({kFigureSize, kFigureSize, kFigureSize});
    // Inactive until the segment needs its walker; AdventureLine gets the figure as its pioneer
    // below.
    figure.SetActive(false);
    auto& cursor = path.AddComponent<Engine::SplineCursor>();
    // The figure first: a cursor places what it moves as soon as it has a
    // spline, and by default that is the path's own object.
    cursor.SetMovedObject(&figure);
    cursor.SetSpline(&spline);
    cursor.SetFacesAlong(true);
    auto& drawn = path.AddComponent<Engine::LineRenderer>();
    // The last level node leads to the final node, whose larger body needs the wider clearance.
    // With forty nodes that is index 39, whose line stops 1.35 short of its end instead of 0.78.
    const bool last = index + 1 == static_cast<int>(layout.nodes.size());
    drawn.SetPoints(PathLine(spline, kNodeClearance, last ? kFinalNodeClearance : kNodeClearance));
    drawn.SetWidth(kPathWidth);
    Engine::Material material("Path", kPathColor);
    // The filling value has to be on this material before it is moved into the renderer; the local
    // one is not used after that.
    material.SetFloat(AdventureLine::kFillingValue, 1.0f);
    drawn.SetMaterial(std::move(material));

    auto& line = nodeObject.AddComponent<AdventureLine>();
    line.pathCurve = &spline;
    line.cursorObjectTranslate = &cursor;
    line.lineRenderer = &drawn;
    line.pioneer = &figure;
    // Indexed by node, so the layout needs a segment for the last node too, the one that leads to
    // the final node.
    const MapSegment& segment = layout.segments[static_cast<std::size_t>(index)];
    line.fillDuration = segment.fillDuration;
    line.fillingEase = segment.fillingEase;
    return line;
}

// Builds one level node in three steps: the components on a single object, the child objects they
// show and hide, then the references between them. The root, NodesHolder and facing in parts must
// already be set.
Node& BuildNode(const MapParts& parts, int index) {
    Engine::World& world = parts.world;
    const Engine::Vector3 place = parts.content.layout.nodes[static_cast<std::size_t>(index)];
    Engine::GameObject& object = Child(world, "Node_" + std::to_string(index), parts.view.root->GetTransform(), place);
    auto& node = object.AddComponent<Node>();
    auto& handler = object.AddComponent<NodeStateHandler>();
    auto& closed = object.AddComponent<NodeClosedState>();
    auto& unlocked = object.AddComponent<NodeUnlockedState>();
    auto& opened = object.AddComponent<NodeInstantlyOpenedState>();
    auto& played = object.AddComponent<NodePlayedState>();
    auto& clicked = object.AddComponent<NodeClickedState>();
    auto& model = object.AddComponent<NodeModelHandler>();
    auto& stars = object.AddComponent<NodeStarHandler>();
    auto& label = object.AddComponent<NodeWorldCanvas>();

    // The model handler gets this empty holder, while the resting scale goes on the shape inside
    // it. The holder itself stays at scale one.
    Engine::GameObject& openedModel = Child(world, "OpenedModel", object.GetTransform());
    const auto& models = parts.content.nodeModels;
    // Shapes repeat along the path: with five models, node 7 gets model 2. The list must not be
    // empty, or the remainder has no divisor.
    Engine::GameObject& shape = Engine::BuildModel(world, *models[static_cast<std::size_t>(index) % models.size()], &openedModel.GetTransform());
    const float rest = NodeModelHandler::kUnfocusedScale;
    shape.GetTransform().SetLocalScale({rest, rest, rest});

    // The collider and its click component sit on an object of their own, so touches can be
    // switched on and off without touching the node. It starts inactive, as a closed node takes no
    // taps.
    Engine::GameObject& touch = Child(world, "Touch", object.GetTransform(), {0.0f, 0.3f, 0.0f});
    touch.AddComponent<Engine::SphereCollider>(1.1f);
    auto& onClicked = touch.AddComponent<NodeOnClicked>();
    touch.SetActive(false);

    Engine::GameObject& labelHolder = Child(world, "Label", object.GetTransform(), {0.0f, NodeWorldCanvas::kLoweredHeight, 0.0f});
    Engine::Text& text = AddBadge(world, labelHolder.GetTransform(), parts.facing);
    labelHolder.SetActive(false);

    AddStars(parts, object.GetTransform(), stars);
    AdventureLine& line = AddSegment(parts, object, index);

    // Wiring comes last because the references run both ways: the node points at its state handler
    // and the handler back at the node, so both must exist first. A new state or part has to be
    // connected here as well as added above.
    node.nodeStateHandler = &handler;
    node.nodeStarHandler = &stars;
    node.nodeModelHandler = &model;
    node.nodeWorldCanvas = &label;
    node.adventureLine = &line;
    node.nodesHolder = parts.view.nodes;
    handler.node = &node;
    handler.nodeClosedState = &closed;
    handler.nodeUnlockedState = &unlocked;
    handler.nodeInstantlyOpenedState = &opened;
    handler.nodePlayedState = &played;
    handler.nodeClickedState = &clicked;
    // The closed state gets the two children that start inactive, the touch target and the label's
    // holder.
    closed.onClickCollider = &touch;
    closed.worldCanvas = &labelHolder;
    model.node = &node;
    model.openedModel = &openedModel;
    stars.nodesHolder = parts.view.nodes;
    label.node = &node;
    label.levelText = &text;
    label.labelHolder = &labelHolder;
    onClicked.nodeStateHandler = &handler;
    // Both may be null, since MapViewWiring leaves them so by default.
    onClicked.adventureUI = parts.wiring.adventureUI;
    onClicked.uiManager = parts.wiring.uiManager;
    return node;
}

// Follows BuildNode's pattern with the final node's own components. It has no star row and no
// outgoing segment, and the last level node's path ends here.
Final::FinalNode& BuildFinalNode(const MapParts& parts) {
    Engine::World& world = parts.world;
    Engine::GameObject& object = Child(world, "FinalNode", parts.view.root->GetTransform(), parts.content.layout.finalNode);
    auto& final = object.AddComponent<Final::FinalNode>();
    auto& clicked = object.AddComponent<Final::FinalNodeClickedState>();
    auto& unlocked = object.AddComponent<Final::FinalNodeUnlockedState>();
    auto& played = object.AddComponent<Final::FinalNodePlayedState>();
    auto& label = object.AddComponent<Final::FinalNodeWorldCanvas>();
    auto& model = object.AddComponent<Final::FinalNodeModel>();
    auto& marker = object.AddComponent<Final::FinalNodeID>();

    // Built straight under the node, without the extra holder a level node has, so openedModel is
    // the model itself and keeps its own scale.
    Engine::GameObject& openedModel = Engine::BuildModel(world, *parts.content.Model("final_node"), &object.GetTransform());
    Engine::GameObject& touch = Child(world, "Touch", object.GetTransform(), {0.0f, 1.0f, 0.0f});
    touch.AddComponent<Engine::BoxCollider>(Engine::Vector3{2.6f, 2.4f, 2.0f});
    auto& onClicked = touch.AddComponent<Final::FinalNodeOnClicked>();
    touch.SetActive(false);
    Engine::GameObject& labelHolder = Child(world, "Label", object.GetTransform(), {0.0f, kFinalLabelHeight, 0.0f});
    Engine::Text& text = AddBadge(world, labelHolder.GetTransform(), parts.facing);
    labelHolder.SetActive(false);

    // As in BuildNode, both directions are connected. Here the touch target goes to the final node
    // itself and not to a state.
    final.finalNodeClickedState = &clicked;
    final.finalNodeUnlockedState = &unlocked;
    final.finalNodePlayedState = &played;
    final.finalNodeWorldCanvas = &label;
    final.finalNodeID = &marker;
    final.finalNodeModel = &model;
    final.clickableCollider = &touch;
    final.nodesHolder = parts.view.nodes;
    clicked.finalNode = &final;
    unlocked.finalNode = &final;
    played.finalNode = &final;
    label.canvasHolder = &labelHolder;
    label.levelText = &text;
    model.finalNode = &final;
    model.openedModel = &openedModel;
    onClicked.finalNode = &final;
    return final;
}

// The ground depth one screen height shows around the middle of the
// picture: how far a drag across the whole screen should carry the map.
float DepthPerScreen(const MapCameraLayout& camera) {
    // Pitch is the camera's downward tilt. The lower limit of 10 degrees keeps the sine well away
    // from zero, where the two divisions below would grow without bound.
    const float pitch = std::clamp(camera.rigEulerAngles.x, 10.0f, 90.0f) * Engine::Mathf::Deg2Rad;
    // Length of the view line from the camera down to height zero: at height 10 and a pitch of 45
    // degrees, about 14.1.
    const float distance = std::max(camera.rigPosition.y, 1.0f) / std::sin(pitch);
    // The height the picture spans at that distance, square to the view line: about 10.3 for a
    // field of view of 40 degrees.
    const float across = 2.0f * distance * std::tan(camera.fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    // The ground lies at a slant to the view, so the same picture height covers more of it: 10.3
    // becomes about 14.6. This takes the slant as even and is exact only near the middle of the
    // picture.
    return across / std::sin(pitch);
}

Engine::ScrollView& BuildScroll(const MapParts& parts) {
    Engine::World& world = parts.world;
    // The screen is dereferenced here, so BuildMapView calls this only when the wiring has one.
    Engine::RectTransform& viewport = Kiln::UI::Parts::Cover(world, "MapScroll", *&parts.wiring.screen->GetTransform());
    // Under the screen's buttons, so that they take their presses first.
    viewport.GetTransform().SetAsFirstSibling();
    (void)Kiln::UI::Parts::Paint(viewport, {0.0f, 0.0f, 0.0f, 0.0f}, true, "Rectangle");
    Engine::RectTransform& inner = Engine::CreateElement(world, "Content", viewport.GetTransform());
    const MapCameraLayout& camera = parts.content.layout.camera;
    // The camera's whole travel, counted in screen heights. A travel of 30 with 15 per screen
    // gives 2.
    const float screens = (camera.camMaxLimitZ - camera.camMinLimitZ) / DepthPerScreen(camera);
    // Anchors are fractions of the viewport, so the content's height follows any screen size. With
    // 2 screens it reaches from -2 to 1, three viewports high, and so leaves two viewports of
    // scrolling, the same as the camera's travel.
    inner.SetAnchorMin({0.0f, -screens});
    inner.SetAnchorMax({1.0f, 1.0f});
    // The pivot lies on the top edge, so an anchored position of zero lines the content's top up
    // with the viewport's.
    inner.SetPivot({0.5f, 1.0f});
    inner.SetSizeDelta({0.0f, 0.0f});
    inner.SetAnchoredPosition({0.0f, 0.0f});
    auto& scroll = viewport.GetGameObject().AddComponent<Engine::ScrollView>();
    scroll.SetContent(&inner);
    // Taps go through to the nodes under it; only drags stay here.
    Engine::PointerEvents::On(viewport.GetGameObject()).SetPassesPressesToScene(true);
    return scroll;
}

} // namespace

// The order of the steps matters: each one uses objects that the steps before it stored in the
// view.
MapView BuildMapView(Engine::World& world, const MapContent& content, const MapViewWiring& wiring) {
    MapView view;
    const MapLayout& layout = content.layout;
    view.root = &world.CreateObject("MapView");
    view.root->GetTransform().SetLocalPosition({kMapViewOffsetX, 0.0f, 0.0f});
    Engine::GameObject& managers = world.CreateObject("MapManagers");
    view.nodes = &managers.AddComponent<NodesHolder>();
    view.nodes->nodeClosedBaseMaterial = kClosedBase;
    view.nodes->nodeClosedInnerMaterial = kClosedInner;
    view.nodes->starUnlockedMaterial = kEarnedStar;
    view.nodes->particleManager = wiring.particles;

    // A child of the map's root, so the sideways offset carries the camera along with the nodes.
    // It must be placed and turned before parts is made.
    Engine::GameObject& rigObject = Child(world, "AdventureMapVirtualCam", view.root->GetTransform(), layout.camera.rigPosition);
    rigObject.GetTransform().SetLocalEulerAngles(layout.camera.rigEulerAngles);
    view.rig = &rigObject.AddComponent<Engine::VirtualCamera>();
    view.rig->SetPriority(layout.camera.priority);
    view.rig->SetFieldOfView(layout.camera.fieldOfView);

    // Takes the rig's world rotation once. Labels and stars keep this facing, which suits a camera
    // that moves but does not turn.
    const MapParts parts{world, content, wiring, view, rigObject.GetTransform().Rotation()};
    BuildGround(parts);
    // Appended in index order, so a node's position in the list is also its index in the layout.
    for (int i = 0; i < static_cast<int>(layout.nodes.size()); ++i) view.nodes->nodes.emplace_back(&BuildNode(parts, i));
    view.finalNode = &BuildFinalNode(parts);
    view.nodes->finalNode = view.finalNode;
    view.root->AddComponent<MapTouchInput>();

    // Both managers go on the object that already carries the NodesHolder, outside the map's root,
    // so hiding the root as mapView leaves them active.
    view.saves = &managers.AddComponent<NodeSaveManager>();
    view.manager = &managers.AddComponent<ProgressionMapManager>();
    view.saves->nodesHolder = view.nodes;
    view.saves->progressionMapManager = view.manager;
    view.saves->cameraController = wiring.cameras;
    view.manager->progressionSelector.SetProgression(wiring.progression);
    view.manager->cameraController = wiring.cameras;
    view.manager->adventureUI = wiring.adventureUI;
    view.manager->nodeSaveManager = view.saves;
    view.manager->mapView = view.root;

    // Without a screen the map is built but cannot be dragged: scroll and scroller stay null in
    // the result, and the manager gets no mapScroll.
    if (wiring.screen != nullptr) {
        view.scroll = &BuildScroll(parts);
        view.scroller = &view.root->AddComponent<CameraScroller>();
        view.scroller->scrollRect = view.scroll;
        view.scroller->adventureVirtualCam = &rigObject;
        // The same limits that sized the scroll content in BuildScroll; changing one side alone
        // would break the match between drag and camera travel.
        view.scroller->camMinLimitZ = layout.camera.camMinLimitZ;
        view.scroller->camMaxLimitZ = layout.camera.camMaxLimitZ;
        view.scroller->nodesHolder = view.nodes;
        view.manager->mapScroll = &view.scroll->GetGameObject();
    }
    // The pointers lead to objects in the world, not into this local struct, so they stay valid
    // when it is returned by value.
    return view;
}

} // namespace Huedeck::Scenes
