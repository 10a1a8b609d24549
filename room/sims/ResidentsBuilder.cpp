/*
 * Builds the walking residents of a room and links them to what they share. The navigation mesh,
 * the waiting places and the manager come first, because each resident is handed pointers to them
 * as it is built. Each resident then becomes one root object carrying its agent, tap box, figure,
 * states and state manager, and is left hidden. Last, the manager learns its residents and the
 * furniture learns the manager. The built room may be null: the residents then get bare bodies, no
 * items, and places not fitted to furniture.
 */
#include "room/sims/ResidentsBuilder.h"

#include "room/Item.h"
#include "room/ItemFurniture.h"
#include "room/ItemModelHandler.h"
#include "room/RoomParts.h"
#include "room/SimsManager.h"
#include "room/sims/IdleState.h"
#include "room/sims/OutfitRig.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/RestState.h"
#include "room/sims/RoomNavigation.h"
#include "room/sims/SeatOnFurniture.h"
#include "room/sims/Sim.h"
#include "room/sims/SimClickHandler.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimStateManager.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/UpgradeState.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "map/CameraController.h"
#include "puzzle/ColorSwitcher.h"

#include <memory>

namespace Main::Scripts::Sims {

namespace {

using RoomNavMeshSystem::Sims::Sim;
using RoomNavMeshSystem::Sims::SimClickHandler;
using RoomNavMeshSystem::Sims::SimNavMeshHandler;
using RoomNavMeshSystem::Sims::StateMachine::IdleState;
using StateMachine::PatrollingState;
using StateMachine::RestState;
using StateMachine::SimStateManager;
using StateMachine::UpgradeState;

constexpr Engine::Color kUnlockSparkle{1.0f, 0.86f, 0.45f, 1.0f};
// Degrees a second a resident turns toward where it walks.
constexpr float kTurnSpeed = 300.0f;
constexpr float kAcceleration = 4.0f;
// The tap box around a resident: a little larger than the figure, so that
// a tap on its clothes reaches the resident, not the item it wears.
constexpr float kTapWidth = 0.36f;
constexpr float kTapDepth = 0.32f;
constexpr float kPetTapLength = 0.55f;
constexpr float kResidentLabelShare = 0.5f;

// Position and turn are relative to the parent; the turn is in degrees about the vertical axis, so
// a place never tilts.
void Place(Engine::Transform& transform, const PlaceContent& place) {
    transform.SetLocalPosition(place.position);
    transform.SetLocalEulerAngles({0.0f, place.turn, 0.0f});
}

WaitingPlace& BuildPlace(Engine::World& world, Engine::Transform& holder, const PlaceContent& content, const std::string& name) {
    Engine::GameObject& object = world.CreateObject(name, &holder);
    Place(object.GetTransform(), content);
    auto& place = object.AddComponent<WaitingPlace>();
    // Floor 0 is the first floor, and every other number counts as the second.
    place.floor = content.floor == 0 ? Floor::First : Floor::Second;
    place.isRestPoint = content.rest.has_value();
    // A place without a rest entry keeps its default animation type, so `isRestPoint` has to be
    // checked before the type means anything.
    if (content.rest) place.animationType = *content.rest;
    return place;
}

// Ties a place to the item it is a seat on. Without a seat entry, a built room or the item itself,
// the place simply keeps the position from its content. The seat's item number indexes the room's
// items directly, so it must lie within them.
void FitToFurniture(WaitingPlace& place, const PlaceContent& content, const Room::RoomView* built) {
    if (!content.seat || built == nullptr) return;
    Room::Item* furniture = built->items[static_cast<std::size_t>(content.seat->item)];
    if (furniture == nullptr) return;
    auto& seat = place.GetGameObject().AddComponent<SeatOnFurniture>();
    seat.furniture = furniture;
    seat.surfaceX = content.seat->surfaceX;
    seat.surfaceZ = content.seat->surfaceZ;
    seat.floorY = FloorHeight(content.floor);
    seat.aboveSurface = content.seat->aboveSurface;
}

RoomNavMeshSystem::WaitingPlaceHolder& BuildPlaces(Engine::World& world, const ResidentsContent& residents, const Room::RoomView* built) {
    Engine::GameObject& object = world.CreateObject("WaitingPlaceHolder");
    auto& holder = object.AddComponent<RoomNavMeshSystem::WaitingPlaceHolder>();
    for (std::size_t i = 0; i < residents.places.size(); ++i) {
        WaitingPlace& place = BuildPlace(world, object.GetTransform(), residents.places[i], "WaitingPlace_" + std::to_string(i));
        FitToFurniture(place, residents.places[i], built);
        holder.allWaitingPlaces.emplace_back(&place);
    }
    // The upgrade place is kept out of `allWaitingPlaces`, so code that goes through that list
    // does not come upon it.
    holder.upgradePlace = &BuildPlace(world, object.GetTransform(), residents.upgradePlace, "UpgradePlace");
    if (built == nullptr) return holder;
    for (Room::Item* item : built->items) {
        if (item == nullptr) continue;
        if (auto* switcher = item->GetGameObject().GetComponent<Utilities::ColorSwitcher>()) holder.colorSwitchers.emplace_back(switcher);
    }
    return holder;
}

// The surface is returned even when its mesh fails to build, so callers always have an object to
// link agents to. Failure shows only in `built` and in the logged warning.
Engine::NavMeshSurface& BuildNavigation(Engine::World& world, const Room::RoomContent& room, const ResidentsContent& residents,
                                        bool& built) {
    auto& surface = world.CreateObject("RoomNavMesh").AddComponent<Engine::NavMeshSurface>();
    built = surface.Build(RoomNavigationGeometry(room, residents), residents.navigation);
    if (!built) Engine::Log::Warning("The room's navigation mesh could not be built: " + surface.BuildError());
    return surface;
}

// Lists the model roots of a resident's items for dressing. An item lacking its object, model
// handler, model holder or placement is passed over, and the others are still dressed.
std::vector<Pioneer::Character::WornModel> WornModels(const Room::RoomContent& room, const ResidentContent& resident,
                                                     const Room::RoomView& built) {
    std::vector<Pioneer::Character::WornModel> worn;
    for (const int id : resident.items) {
        const Room::Item* item = built.items[static_cast<std::size_t>(id)];
        const Room::RoomItemPlacement* placement = room.Item(id);
        const Room::ItemModelHandler* models = item != nullptr ? item->itemModelHandler.Get() : nullptr;
        const Engine::GameObject* holder = models != nullptr ? models->modelHolder.Get() : nullptr;
        if (holder == nullptr || placement == nullptr) continue;
        int level = 0;
        // The holder's children are taken as the levels in order: the first is level 0, the second
        // level 1. That count picks the content entry giving the attachment point, so an extra or
        // reordered child would pair models with the wrong level. Models of all levels are listed,
        // not just the one showing, so each is already dressed when an upgrade brings it up.
        for (const Engine::Transform* levelObject : holder->GetTransform().Children()) {
            for (Engine::Transform* root : levelObject->Children()) {
                worn.push_back({&root->GetGameObject(), room.ItemModel(*placement, level).attachTo});
            }
            ++level;
        }
    }
    return worn;
}

// The labels of a resident's items show only on the upgrade screen, where
// the resident stands turned to the viewer, seen from close by: they face
// the viewer then, at a share of a furniture label's size.
void FitLabelsToUpgradeView(const Room::RoomView& built, const ResidentContent& resident) {
    for (const int id : resident.items) {
        const Room::Item* item = built.items[static_cast<std::size_t>(id)];
        if (item == nullptr) continue;
        for (Engine::Transform* child : item->GetTransform().Children()) {
            if (!child->GetGameObject().Name().starts_with("ItemLabel_")) continue;
            child->SetLocalRotation(Engine::Quaternion::Identity());
            // This multiplies the scale the label already has, so it must run once per item: a
            // second pass would leave a label at 0.5 * 0.5 = 0.25 of its size.
            child->SetLocalScale(child->LocalScale() * kResidentLabelShare);
        }
    }
}

// The resident's figure, turned to walk where the agent faces (figures face
// -z, agents walk along +z), moving with an animator. In a built room it is
// the room's figure, wearing its items, which then follow its joints;
// without a room, the bare body from the room's content.
void TakeOverFigure(Engine::World& world, Engine::GameObject& root, const Room::RoomContent& room, const ResidentContent& resident,
                    const Room::RoomView* built, Pioneer::Character::SimsAnimationController& animation) {
    Engine::GameObject* figure = nullptr;
    if (built != nullptr) {
        const auto found = built->figures.find(resident.name);
        if (found != built->figures.end()) figure = found->second;
    } else if (const Room::ResidentFigure* body = room.Resident(resident.name)) {
        figure = &Room::RoomParts::BuildStandInFigure(world, room, {resident.name, Engine::Vector3::Zero(), 0.0f}, *body);
    }
    // With no figure to take over, the resident keeps its root and components, but
    // `animation.animator` stays unset.
    if (figure == nullptr) return;
    // The figure leaves its old parent for the root, and its position and turn are then
    // overwritten, so it stands at the root's origin wherever it stood before.
    figure->GetTransform().SetParent(&root.GetTransform(), false);
    figure->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    figure->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    const Engine::FigureKind kind = resident.isPet ? Engine::FigureKind::Pet : Engine::FigureKind::Person;
    auto& animator = figure->AddComponent<Engine::Animator>(Engine::MakeFigureController(kind));
    animation.animator = &animator;
    // Only a built room has worn models and labels. Dressing measures joints and parts in the
    // figure's own space, so the half turn given above does not disturb the rest placements it
    // records.
    if (built == nullptr) return;
    (void)Pioneer::Character::DressFigure(world, *figure, kind, WornModels(room, resident, *built));
    FitLabelsToUpgradeView(*built, resident);
}

Engine::ParticleEffect& BuildSparkle(Engine::World& world, Engine::Transform& parent, float height) {
    Engine::GameObject& object = world.CreateObject("UnlockParticle", &parent);
    object.GetTransform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
    auto& sparkle = object.AddComponent<Engine::ParticleEffect>();
    sparkle.SetColor(kUnlockSparkle);
    sparkle.SetBurstCount(40);
    sparkle.SetSpread(0.7f);
    sparkle.SetParticleSize(0.05f);
    sparkle.SetDuration(1.2f);
    // Off, so that showing the resident does not by itself set off the burst.
    sparkle.SetPlayOnAwake(false);
    return sparkle;
}

// What all residents of one room have in common. It holds plain pointers and owns nothing; it must
// be filled before the first resident is built, since BuildSim copies the pointers into
// components.
struct Shared {
    Engine::NavMeshSurface* navigation = nullptr;
    RoomNavMeshSystem::WaitingPlaceHolder* places = nullptr;
    Managers::SimsManager* manager = nullptr;
    Managers::CameraController* cameras = nullptr;
};

Sim& BuildSim(Engine::World& world, const Room::RoomContent& room, const ResidentsContent& residents, const ResidentContent& resident,
              const Room::RoomView* built, const Shared& shared) {
    Engine::GameObject& root = world.CreateObject(resident.object);
    // The first ground floor place in the content is the starting point, the same for every
    // resident; if there is none, the root stays where it was created.
    const auto start = std::ranges::find_if(residents.places, [](const PlaceContent& place) { return place.floor == 0; });
    if (start != residents.places.end()) root.GetTransform().SetLocalPosition(start->position);

    auto& sim = root.AddComponent<Sim>();
    sim.id = resident.id;
    sim.isPet = resident.isPet;
    // The walking handler updates before the states that ask it.
    auto& walking = root.AddComponent<SimNavMeshHandler>();
    auto& agent = root.AddComponent<Engine::NavMeshAgent>(Engine::Ref<Engine::NavMeshSurface>(shared.navigation));
    agent.SetSpeed(resident.speed);
    agent.SetAcceleration(kAcceleration);
    agent.SetAngularSpeed(kTurnSpeed);
    agent.SetRadius(resident.radius);
    agent.SetHeight(resident.height);
    // The handler was added before the agent to keep the update order, so it can only be given the
    // agent here.
    walking.agent = &agent;

    auto& taps = root.AddComponent<SimClickHandler>();
    // The pet's box is narrower but longer than a person's: 0.36 * 0.8 = 0.288 wide and 0.55 long,
    // against 0.36 by 0.32. Raising the centre by half the height makes the box start at the feet.
    const Engine::Vector3 tapSize = resident.isPet ? Engine::Vector3{kTapWidth * 0.8f, resident.height, kPetTapLength}
                                                   : Engine::Vector3{kTapWidth, resident.height, kTapDepth};
    taps.col = &root.AddComponent<Engine::BoxCollider>(tapSize, Engine::Vector3{0.0f, resident.height * 0.5f, 0.0f});

    auto& animation = root.AddComponent<Pioneer::Character::SimsAnimationController>();
    animation.agent = &agent;
    animation.stridePace = resident.isPet ? Pioneer::Character::SimsAnimationController::PetStridePace
                                          : Pioneer::Character::SimsAnimationController::PersonStridePace;
    TakeOverFigure(world, root, room, resident, built, animation);
    sim.UnlockParticle = &BuildSparkle(world, root.GetTransform(), resident.height);

    auto& patrolling = root.AddComponent<PatrollingState>();
    auto& idle = root.AddComponent<IdleState>();
    idle.baseStateSwitchDuration = residents.idleSeconds;
    auto& rest = root.AddComponent<RestState>();
    rest.baseStateSwitchDuration = residents.restSeconds;
    auto& upgrade = root.AddComponent<UpgradeState>();
    upgrade.cameras = shared.cameras;
    upgrade.sims = shared.manager;
    auto& states = root.AddComponent<SimStateManager>();
    states.sim = &sim;
    states.patrollingState = &patrolling;
    states.idleState = &idle;
    states.restState = &rest;
    states.upgradeState = &upgrade;
    states.waitingPlaces = shared.places;

    sim.simStateManager = &states;
    sim.simNavMeshHandler = &walking;
    sim.simsAnimationController = &animation;
    sim.simClickHandler = &taps;
    if (built != nullptr) {
        std::array<Engine::Ref<Room::Item>*, 3> slots{&sim.item1, &sim.item2, &sim.item3};
        // Stops at the shorter of the two lists, so a fourth item would reach neither a slot nor
        // the upgrade list. A null item is still added, which keeps both in the order of the
        // resident's content.
        for (std::size_t i = 0; i < resident.items.size() && i < slots.size(); ++i) {
            Room::Item* item = built->items[static_cast<std::size_t>(resident.items[i])];
            *slots[i] = item;
            upgrade.itemList.emplace_back(item);
        }
    }
    // Hidden until unlocked: the residents manager shows it.
    root.SetActive(false);
    return sim;
}

// A resident and what it wears cast no shadow: a moving caster makes the
// drawing light again everything under its shadow's reach every frame,
// which with three walkers took the drawn room frame from about 5 ms to
// about 15 ms. Their feet on the floor and the room's own shadows over
// them keep them standing in the room.
void CastNoShadows(Engine::GameObject& resident) {
    // The `true` takes in inactive objects: BuildSim has just hidden the root, and item levels may
    // be hidden too. This has to follow dressing, because cutting a sleeve or trouser leg creates
    // new renderers.
    for (Engine::MeshRenderer* renderer : resident.GetComponentsInChildren<Engine::MeshRenderer>(true)) renderer->SetCastShadows(false);
}

} // namespace

// Relies on `sims` and `kResidentOrder` sharing their indices; a name not in the order gives null.
Sim* ResidentsView::Named(std::string_view name) const {
    for (std::size_t i = 0; i < kResidentOrder.size(); ++i) {
        if (kResidentOrder[i] == name) return sims[i];
    }
    return nullptr;
}

ResidentsView BuildResidentsView(Engine::World& world, const Room::RoomContent& room, const ResidentsContent& residents,
                                 const Room::RoomView* built, Managers::CameraController* cameras) {
    ResidentsView view;
    Shared shared;
    shared.navigation = &BuildNavigation(world, room, residents, view.navigationBuilt);
    shared.places = &BuildPlaces(world, residents, built);
    shared.cameras = cameras;
    auto& manager = world.CreateObject("SimsManager").AddComponent<Managers::SimsManager>();
    shared.manager = &manager;
    for (std::size_t i = 0; i < kResidentOrder.size(); ++i) {
        const ResidentContent* resident = residents.Resident(kResidentOrder[i]);
        // A resident absent from the content leaves its index unused rather than moving the later
        // ones up, which the fixed indices below depend on.
        if (resident == nullptr) continue;
        view.sims[i] = &BuildSim(world, room, residents, *resident, built, shared);
        CastNoShadows(view.sims[i]->GetGameObject());
    }
    // These indices hold only while `kResidentOrder` names the woman, the man and the pet in that
    // order; changing it means changing these lines.
    manager.SimWoman = view.sims[0];
    manager.SimMan = view.sims[1];
    manager.SimPet = view.sims[2];
    if (built != nullptr) {
        for (Room::Item* item : built->items) {
            if (item == nullptr) continue;
            if (auto* furniture = item->GetGameObject().GetComponent<Room::ItemFurniture>()) furniture->sims = &manager;
        }
    }
    view.navigation = shared.navigation;
    view.places = shared.places;
    view.manager = &manager;
    return view;
}

} // namespace Main::Scripts::Sims
