/*
 * Assembles the meta scene by creating objects in a world and handing each the pointers it needs.
 * The cameras, effects and screen come first and are gathered in a Parts value. The room,
 * residents, prompts and map are then built from that value and their results stored back in it.
 * The order matters, because later steps copy pointers that earlier ones filled in. The map is
 * optional, and the tutorial and start-up steps take its manager as null when there is none.
 */
#include "scenes/MetaScene.h"

#include "scenes/DebugControls.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MapView.h"
#include "scenes/RoomStartUp.h"
#include "scenes/Scenes.h"

#include "economy/CurrencyDisplay.h"
#include "economy/CurrencyUI.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/Vignette.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/ParticleEffect.h"
#include "framework/BouncyButton.h"
#include "framework/ObjectPooler.h"
#include "framework/ScreenLayout.h"
#include "framework/SettingsPanel.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"
#include "map/ProgressionMapManager.h"
#include "map/CameraController.h"
#include "map/ParticleManager.h"
#include "rewards/OutOfStarUI.h"
#include "rewards/OutOfStarsText.h"
#include "rewards/RewardPanels.h"
#include "room/BonusPrompts.h"
#include "room/BonusUI.h"
#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemInputManager.h"
#include "room/ItemModelHandler.h"
#include "room/ItemOnClicked.h"
#include "room/ItemStarHandler.h"
#include "rewards/DailyRewardButton.h"
#include "room/ItemType.h"
#include "room/RoomParts.h"
#include "room/ui/SimButtonsAnimationHandler.h"
#include "room/ui/SimUpgradeButtonsHandler.h"
#include "shell/ProgressionType.h"
#include "tutorials/FTUEMapSceneHandler.h"
#include "tutorials/FTUERoomSceneHandler.h"
#include "tutorials/FtueHandlerUI.h"

namespace Huedeck::Scenes {

namespace Meta {

namespace {

using namespace InterfaceParts;
namespace Room = Main::Scripts::Room;
namespace Managers = Main::Scripts::Managers;

// Priorities of the views: the room over the map, the residents' upgrade views over both.
constexpr int kRoomRigPriority = 20;
// Both upgrade rigs share this value, so priority does not rank one over the other; what separates
// them is which of their objects is active.
constexpr int kUpgradeRigPriority = 30;
// Degrees the room's view tips down from the content's portrait camera.
constexpr float kRoomViewTilt = 2.5f;
// A resident being dressed stands at the front of the ground floor; the
// upgrade views frame them there, the pet closer and lower.
constexpr Room::CameraPlacement kUpgradeView{{0.2f, 1.55f, -5.6f}, {9.0f, 0.0f, 0.0f}, 28.0f};
constexpr Room::CameraPlacement kPetUpgradeView{{0.8f, 0.8f, -3.8f}, {8.0f, 0.0f, 0.0f}, 26.0f};
constexpr Engine::Color kSparkle{1.0f, 0.84f, 0.32f, 1.0f};
constexpr Engine::Color kNodeSparkle{0.55f, 0.86f, 1.0f, 1.0f};
constexpr Engine::Color kOutOfStarsText{0.78f, 0.28f, 0.2f, 1.0f};
constexpr Engine::Color kCompletedText{0.2f, 0.56f, 0.3f, 1.0f};

// The placement is used twice: PlaceCamera applies it to the object, and its field of view goes to
// the rig. The object is switched off before it is returned, so a new rig has no say in the view
// until its object is activated, whatever its priority.
Engine::VirtualCamera& BuildRig(Engine::World& world, const std::string& name, const Room::CameraPlacement& placement,
                                int priority) {
    Engine::GameObject& object = world.CreateObject(name);
    Room::RoomParts::PlaceCamera(object, placement);
    auto& rig = object.AddComponent<Engine::VirtualCamera>();
    rig.SetPriority(priority);
    rig.SetFieldOfView(placement.fieldOfView);
    object.SetActive(false);
    return rig;
}

// Nothing is created in the world here. The returned prefab holds a function that builds a fresh
// burst object whenever it is run. The name, colour, count and spread are captured by value
// because that function outlives this call and its parameters.
Engine::Prefab BurstTemplate(std::string name, Engine::Color color, int count, float spread) {
    return Engine::Prefab{name, [name, color, count, spread](Engine::World& world) -> Engine::GameObject& {
                              Engine::GameObject& object = world.CreateObject(name);
                              auto& burst = object.AddComponent<Engine::ParticleEffect>();
                              burst.SetColor(color);
                              burst.SetBurstCount(count);
                              burst.SetSpread(spread);
                              burst.SetParticleSize(0.07f);
                              burst.SetDuration(1.2f);
                              // The burst starts by itself once spawned, so whoever creates it has
                              // no separate play call to make.
                              burst.SetPlayOnAwake(true);
                              return object;
                          }};
}

// The room screen's buttons, which the layout places.
struct Buttons {
    // This is the spot around the play button, not the button itself, so a scale set by the layout
    // multiplies with the button's own pulsing instead of being overwritten by it.
    Engine::RectTransform& play;
    Engine::RectTransform& switchRoom;
    Engine::RectTransform& gear;
};

// Where the room screen's pieces stand in the two arrangements: on a wide
// screen the buttons keep to the corners, a little smaller, so that the room
// keeps the middle.
void LayOut(Engine::Canvas& canvas, const Buttons& buttons, Kiln::UI::SettingsPanel& settings,
            Kiln::UI::Currency::CurrencyUI& currency) {
    using Kiln::UI::LayoutEdge;
    // The component sits on the canvas object, where LayOutWideBand later looks it up to add the
    // resident buttons and the daily reward.
    auto& layout = canvas.GetGameObject().AddComponent<Kiln::UI::ScreenLayout>();
    layout.canvas = &canvas;
    // In each call the first placement is for the tall screen and the second for the wide one. The
    // play spot goes from the bottom centre, 140 units up, to the bottom right corner, 290 units
    // in and 120 up, at 0.8 of its size.
    layout.Add(buttons.play, {{0.5f, 0.0f}, {0.0f, 140.0f}, 1.0f, true, LayoutEdge::Bottom},
               {{1.0f, 0.0f}, {-290.0f, 120.0f}, 0.8f, true, LayoutEdge::Bottom});
    layout.Add(buttons.switchRoom, {{0.0f, 0.0f}, {150.0f, 140.0f}, 1.0f, true, LayoutEdge::Bottom},
               {{0.0f, 0.0f}, {190.0f, 130.0f}, 1.0f, true, LayoutEdge::Bottom});
    layout.Add(buttons.gear, {{1.0f, 1.0f}, {-90.0f, -217.0f}, 1.0f, false, LayoutEdge::Top},
               {{1.0f, 1.0f}, {-170.0f, -250.0f}, 1.0f, false, LayoutEdge::Right});
    // The two prompts pass an empty placement and are handled by the WidePrompt mode instead of by
    // explicit positions. The energy prompt's frame is found by its path under the currency
    // display and dereferenced directly, so this path has to change together with the names used
    // there.
    layout.Add(*Engine::RectTransform::Of(*settings.panelHolder.Get()), {}, Kiln::UI::ScreenLayout::WidePrompt);
    layout.Add(*Engine::RectTransform::Of(currency.GetTransform().Find("OutOfEnergyPrompt/EnergyPromptFrame")->GetGameObject()),
               {}, Kiln::UI::ScreenLayout::WidePrompt);
}

} // namespace

// The room's portrait view, tipped a little further down: the screen's
// interface covers more at the bottom (the play button, the banner) than at
// the top, so the room sits a little higher on the screen.
Room::CameraPlacement RoomView(const Room::CameraPlacement& portrait) {
    // Works on a copy, so the room content keeps its own camera. A portrait pitch of 10 degrees,
    // for instance, comes back as 12.5, with position and field of view unchanged.
    Room::CameraPlacement view = portrait;
    view.rotation.x += kRoomViewTilt;
    return view;
}

// The main camera and the room rig are given the same tilted view, so the camera already stands
// where the room rig will hold it. The controller receives the rigs' objects rather than the rig
// components. Its map camera is not set here; BuildMap supplies it once the map's rig exists.
Cameras BuildCameras(Engine::World& world, const Room::RoomContent& room) {
    Cameras cameras;
    const Room::CameraPlacement view = RoomView(room.camera);
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    Room::RoomParts::PlaceCamera(eye, view);
    cameras.main = &eye.AddComponent<Engine::Camera>();
    Room::RoomParts::SetUpRoomCamera(*cameras.main, view);
    cameras.brain = &eye.AddComponent<Engine::CameraBrain>();
    cameras.vignette = &eye.AddComponent<Engine::Vignette>();
    Room::RoomParts::AddRoomLight(world);

    cameras.roomRig = &BuildRig(world, "RoomVirtualCam", view, kRoomRigPriority);
    cameras.upgradeRig = &BuildRig(world, "UpgradeVirtualCam", kUpgradeView, kUpgradeRigPriority);
    cameras.petUpgradeRig = &BuildRig(world, "PetUpgradeVirtualCam", kPetUpgradeView, kUpgradeRigPriority);

    auto& controller = world.CreateObject("CameraController").AddComponent<Managers::CameraController>();
    controller.roomVirtualCam = &cameras.roomRig->GetGameObject();
    controller.upgradeVirtualCam = &cameras.upgradeRig->GetGameObject();
    controller.petUpgradeVirtualCam = &cameras.petUpgradeRig->GetGameObject();
    controller.brain = cameras.brain;
    controller.vignette = cameras.vignette;
    // The blend takes its length from the controller's own change duration, so camera movement and
    // the controller's timing start from one figure.
    cameras.brain->SetDefaultBlend({controller.cameraChangeDuration, Engine::Ease::InOutQuad});
    cameras.controller = &controller;
    return cameras;
}

// Fills the manager with templates only; no burst or hint appears in the scene at this point.
// BuildRoom and BuildMap pass the same manager on to the items and the map.
Managers::ParticleManager& BuildEffects(Engine::World& world) {
    auto& effects = world.CreateObject("ParticleManager").AddComponent<Managers::ParticleManager>();
    effects.itemUpgradedParticle = BurstTemplate("ItemUpgradedParticle", kSparkle, 46, 1.1f);
    effects.nodeUnlockedParticle = BurstTemplate("NodeUnlockedParticle", kNodeSparkle, 30, 0.9f);
    effects.outOfStars = Room::RoomParts::FloatingHintTemplate("OutOfStarsHint", "NEED MORE STARS", kOutOfStarsText);
    effects.completed = Room::RoomParts::FloatingHintTemplate("CompletedHint", "COMPLETED!", kCompletedText);
    return effects;
}

// Builds from the canvas down, since each piece needs the earlier ones: the currency display takes
// the pooler and the UI manager, while the debug actions and the daily reward take the currency.
// Sibling order also counts, as later children lie over earlier ones, which is why the dimming is
// created before the buttons.
Screen BuildScreen(Engine::World& world) {
    Screen screen;
    screen.canvas = &Engine::CreateCanvas(world, "Interface");
    screen.ui = &screen.canvas->GetGameObject().AddComponent<Kiln::UI::UIManager>();
    screen.adventureRect = &Cover(world, "AdventureUI", screen.canvas->GetTransform());
    screen.adventure = &screen.adventureRect->GetGameObject().AddComponent<Kiln::UI::AdventureUI>();
    // The tutorial's dimming behind its upgrade hint: under the buttons, hidden until the tutorial shows it.
    Engine::RectTransform& dim = Cover(world, "FtueBlackBg", screen.adventureRect->GetTransform());
    Kiln::UI::Parts::Paint(dim, Kiln::UI::Parts::Dim, false, "Rect");
    dim.GetGameObject().SetActive(false);
    // This one dimming object is shared: the tutorial interface built at the end of this function
    // receives the same pointer, so showing or hiding it through either affects both.
    screen.adventure->ftueBlackBg = &dim.GetGameObject();
    // The play button pops in and pulses at scales of its own, so the layout
    // places and scales a spot round it.
    Engine::RectTransform& play =
        Place(world, "PlayButtonSpot", screen.adventureRect->GetTransform(), {0.5f, 0.0f}, {0.0f, 300.0f}, {560.0f, 190.0f});
    // The button fills its spot, so its size follows the spot's 560 by 190 and only the spot needs
    // to be moved.
    screen.adventure->playButton =
        &Kiln::UI::Parts::Bouncy(world, Cover(world, "PlayButton", play.GetTransform()), "PLAY", 88.0f);
    Engine::RectTransform& switchRoom =
        Place(world, "SwitchRoomButton", screen.adventureRect->GetTransform(), {0.0f, 0.0f}, {150.0f, 300.0f}, {240.0f, 150.0f});
    screen.adventure->switchRoomButton = &PushButton(world, switchRoom, "ROOM", 56.0f);
    // The pooler has to exist before the currency display, which is built with a reference to it.
    screen.pooler = &world.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
    screen.currency = &Kiln::UI::Currency::BuildCurrencyDisplay(world, screen.canvas->GetTransform(), *screen.pooler, screen.ui);
    screen.ui->debugActions = GameDebugActions(world, screen.currency);
    // The offset of -252 is read back by LayOutWideBand as the tall-screen position, so changing
    // it here carries over to the layout.
    screen.dailyReward = &Main::Scripts::UserInterface::BuildDailyRewardButton(
        world, screen.adventureRect->GetTransform(), {0.5f, 1.0f}, {0.0f, -252.0f}, screen.currency);
    // The same gear and settings as on the game screen, under the currency strip at the right.
    Engine::RectTransform& settingsCover = Cover(world, "Settings", screen.canvas->GetTransform());
    // The panel hangs from the canvas while its gear button hangs from the adventure screen. The
    // panel is built first because the button needs it to open.
    Kiln::UI::SettingsPanel& settings = Kiln::UI::BuildSettingsPanel(world, settingsCover.GetTransform(), screen.ui);
    Engine::RectTransform& gear = *Engine::RectTransform::Of(
        Kiln::UI::BuildSettingsButton(world, screen.adventureRect->GetTransform(), settings).GetGameObject());
    LayOut(*screen.canvas, {play, switchRoom, gear}, settings, *screen.currency);
    // Last, so that the tutorial's fingers lie over everything they point at;
    // the adventure screen's dimming comes with the "gain to upgrade" text.
    Main::Scripts::FTUE::BuildFtueHandlerUI(world, screen.canvas->GetTransform()).ftueBlackBg = &dim.GetGameObject();
    return screen;
}

// The room content is dereferenced without a check, so it must be present, unlike the map content,
// which may be null. The room, map and residents members keep their defaults until the later steps
// fill them.
Parts BuildCommon(Engine::World& world, const GameContent& content) {
    Parts parts;
    parts.cameras = BuildCameras(world, *content.room);
    parts.particles = &BuildEffects(world);
    parts.screen = BuildScreen(world);
    return parts;
}

// Needs the screen and particles from BuildCommon, because their pointers are copied into the
// items here; replacing them in Parts afterwards would not reach the items.
Room::RoomView BuildRoom(Engine::World& world, const GameContent& content, const Parts& parts) {
    Room::RoomView room = Room::BuildRoomView(world, *content.room, content.roomItems);
    for (Room::Item* item : room.items) {
        // The list is indexed by item id, so an id without an item leaves a null slot. The
        // handlers below are optional too, and each is wired only where the item has it.
        if (item == nullptr) continue;
        if (auto* stars = item->itemStarHandler.Get()) stars->currency = parts.screen.currency;
        if (auto* models = item->itemModelHandler.Get()) models->particles = parts.particles;
        if (auto* events = item->itemEventHandler.Get()) events->adventureUI = parts.screen.adventure;
        if (auto* taps = item->GetGameObject().GetComponent<Room::ItemOnClicked>()) {
            taps->ui = parts.screen.ui;
            taps->particles = parts.particles;
        }
    }
    return room;
}

// Parts is taken by mutable reference because the two prompts are stored back into its screen.
// BuildRoom must have run, since the tap links are set on the room's input manager.
void BuildPrompts(Engine::World& world, Parts& parts) {
    Engine::Transform& screen = parts.screen.canvas->GetTransform();
    BonusUI& bonus = Room::BuildBonusUI(world, screen);
    bonus.adventureUI = parts.screen.adventure;
    bonus.ui = parts.screen.ui;
    parts.screen.bonus = &bonus;
    OutOfStarUI& outOfStars = Main::Scripts::UserInterface::BuildOutOfStarPrompt(world, screen);
    outOfStars.ui = parts.screen.ui;
    outOfStars.currency = parts.screen.currency;
    parts.screen.outOfStars = &outOfStars;
    auto& gate = world.CreateObject("OutOfStarsGate").AddComponent<OutOfStarsGate>();
    Room::ItemInputManager* input = parts.room.input;
    // Without an input manager the prompts and the gate still exist and are recorded in Parts;
    // only the links from item taps are left out.
    if (input == nullptr) return;
    Room::ItemTapLinks& links = input->links;
    // The link holds a Ref and checks it on each tap, since it may be called after the prompt is
    // gone. In that case the play callback is dropped without being run.
    links.showBonusPrompt = [shown = Engine::Ref<BonusUI>(&bonus)](int id, int type, std::function<void()> play) {
        if (BonusUI* prompts = shown.Get()) prompts->ShowPrompt(id, type, std::move(play));
    };
    // One gate is shared by the check below and by each hint that doAnim starts, so a hint and the
    // next tap consult the same flag.
    const Engine::Ref<OutOfStarsGate> shared = &gate;
    links.canOutOfStars = [shared] {
        const OutOfStarsGate* open = shared.Get();
        // A missing gate counts as open, so losing it does not block the out-of-stars response.
        return open == nullptr || open->canOutOfStars;
    };
    links.doAnim = [shared](Engine::GameObject& hint, const Engine::Vector3& at, bool isFurniture, bool isCompleted) {
        // The gate and the text must be assigned before DoAnim, which starts the hint using them.
        auto& note = hint.AddComponent<OutOfStarsText>();
        note.gate = shared;
        note.text = hint.GetComponentInChildren<Engine::Text>();
        note.DoAnim(at, isFurniture, isCompleted);
    };
    links.checkOutOfStarPrompt = [prompt = Engine::Ref<OutOfStarUI>(&outOfStars)] {
        if (OutOfStarUI* shown = prompt.Get()) shown->CheckOutOfStarPrompt();
    };
}

// The map and the camera controller need each other, so they are joined in two steps: the
// controller goes in through the wiring, and the finished map's rig is then handed back to it.
// Parts is const, yet the controller it points to is changed.
MapView BuildMap(Engine::World& world, const GameContent& content, const Parts& parts) {
    MapViewWiring wiring;
    wiring.progression = ProgressionMap::ProgressionTunables::Of(world).progressionType;
    wiring.adventureUI = parts.screen.adventure;
    wiring.uiManager = parts.screen.ui;
    wiring.cameras = parts.cameras.controller;
    wiring.particles = parts.particles;
    wiring.screen = parts.screen.adventureRect;
    MapView map = BuildMapView(world, *content.map, wiring);
    parts.cameras.controller->adventureMapVirtualCam = &map.rig->GetGameObject();
    world.CreateObject("FTUEMapSceneHandler").AddComponent<Main::Scripts::FTUE::FTUEMapSceneHandler>();
    return map;
}

// Runs after the room and the map, so that the items exist and the map manager is known. Without a
// map, the tutorial's progression pointer is null.
void BuildRoomTutorial(Engine::World& world, const Parts& parts) {
    auto& tutorial = world.CreateObject("FTUERoomSceneHandler").AddComponent<Main::Scripts::FTUE::FTUERoomSceneHandler>();
    tutorial.adventureUI = parts.screen.adventure;
    tutorial.ui = parts.screen.ui;
    tutorial.progression = parts.map.manager;
    // An item's index in the room's list is its ItemType value, so the sofa is recognised by
    // position. Null slots are skipped without shifting the ids, because the id comes from the
    // loop counter.
    const auto couchId = static_cast<std::size_t>(Room::ItemType::Sofa);
    for (std::size_t id = 0; id < parts.room.items.size(); ++id) {
        Room::Item* item = parts.room.items[id];
        if (item == nullptr) continue;
        if (id == couchId) {
            tutorial.couchItem = item;
        } else {
            tutorial.items.emplace_back(item);
        }
    }
}

// Has to follow BuildMap: a null map manager means that nothing else picks the first view, so the
// start-up component is told to choose it. Run earlier, it would take that role even in a scene
// with a map.
void BuildStartUp(Engine::World& world, const Parts& parts) {
    auto& startUp = world.CreateObject("RoomStartUp").AddComponent<RoomStartUp>();
    startUp.cameras = parts.cameras.controller;
    startUp.adventure = parts.screen.adventure;
    startUp.choosesView = parts.map.manager == nullptr;
}

// On a wide screen the room stands in the middle, where the resident
// buttons' row and the daily reward would cover its upper floor: they move
// into the free band at the left, under the counters. The buttons keep
// their height, which their slide away and back animates.
void LayOutWideBand(const Parts& parts) {
    // LayOut adds this component during BuildScreen; without it there is nothing to register with,
    // and the function leaves everything in place.
    auto* layout = parts.screen.canvas->GetGameObject().GetComponent<Kiln::UI::ScreenLayout>();
    if (layout == nullptr) return;
    constexpr Engine::Vector2 topLeft{0.0f, 1.0f};
    constexpr float bandScale = 0.85f;
    if (const auto* animation = parts.residents.buttons != nullptr ? parts.residents.buttons->simButtonsAnimationHandler.Get() : nullptr) {
        float x = 100.0f;
        // Buttons are set 165 units apart from 100, so three of them stand at 100, 265 and 430. A
        // null entry is skipped before x advances and so leaves no gap in the row.
        for (const auto& button : animation->buttons) {
            Engine::RectTransform* rect = button.Get();
            if (rect == nullptr) continue;
            // The current position becomes the tall-screen placement, measured from the top
            // centre, so this must run while the buttons are at their resting places. Only x,
            // anchor and scale differ on a wide screen: a button at height -300 goes to (100,
            // -300) from the top left corner.
            const Engine::Vector2 shown = rect->AnchoredPosition();
            layout->Add(*rect, {{0.5f, 1.0f}, shown, 1.0f}, {topLeft, {x, shown.y}, bandScale});
            x += 165.0f;
        }
    }
    if (parts.screen.dailyReward != nullptr) {
        Engine::RectTransform& reward = *Engine::RectTransform::Of(parts.screen.dailyReward->GetGameObject());
        // The reward moves from the top centre to x 265, in line with the second resident button,
        // and down to -500. Its tall-screen position is read from the object, as for the buttons.
        layout->Add(reward, {{0.5f, 1.0f}, reward.AnchoredPosition(), 1.0f}, {topLeft, {265.0f, -500.0f}, bandScale});
    }
}

} // namespace Meta

// The residents are built before the prompts, so their bonusUI pointer can only be joined up
// afterwards. The wide layout needs the residents' buttons, and the start-up step needs to know
// whether a map was built.
void BuildMetaScene(Engine::World& world, const GameContent& content) {
    Meta::Parts meta = Meta::BuildCommon(world, content);
    meta.room = Meta::BuildRoom(world, content, meta);
    meta.residents = Meta::BuildResidents(world, content, meta);
    Meta::BuildPrompts(world, meta);
    // With no map content this step is skipped, and meta.map keeps its default value for the steps
    // that follow.
    if (content.map != nullptr) meta.map = Meta::BuildMap(world, content, meta);
    Meta::BuildRoomTutorial(world, meta);
    // The resident buttons make way for the bonus offer.
    if (meta.residents.buttons != nullptr) meta.residents.buttons->bonusUI = meta.screen.bonus;
    Meta::LayOutWideBand(meta);
    Meta::BuildStartUp(world, meta);
}

} // namespace Huedeck::Scenes
