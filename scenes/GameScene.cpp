/*
 * Assembles the scene a level is played in, out of code alone. The camera, table and puzzle
 * objects come first, then the interface; only when both sides exist do the wiring functions hand
 * each component pointers to the others it works with. Puzzle and GameScreen::Parts carry those
 * pointers from the building steps to the wiring steps. The level flow and the tutorial come last,
 * as they refer to both sides.
 */
#include "scenes/Scenes.h"

#include "scenes/GameScreen.h"
#include "scenes/LevelFlow.h"
#include "scenes/StartTitle.h"

#include "framework/ScreenLayout.h"
#include "scenes/TableCamera.h"

#include "economy/CurrencyUI.h"
#include "engine/input/TouchSelection.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Light.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/HelpButton.h"
#include "puzzle/HintHelper.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/MaterialManager.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "puzzle/TableGeometry.h"
#include "puzzle/TableModel.h"
#include "puzzle/UndoButton.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/SuccessPanelHandler.h"
#include "framework/UIManager.h"
#include "tutorials/FTUEGameSceneHandler.h"

namespace Huedeck::Scenes {

namespace {

namespace GamePlay = Main::Scripts::GamePlay;
namespace Table = GamePlay::TableGeometry;

// Returns the framing component still without its level, layout and table, which do not exist yet;
// WireTable fills them in.
TableCamera& BuildCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<Engine::Camera>().SetBackgroundColor({0.12f, 0.14f, 0.2f, 1.0f});
    TableCamera& framing = object.AddComponent<TableCamera>();
    Engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(Engine::Quaternion::Euler(60.0f, -30.0f, 0.0f));
    sun.AddComponent<Engine::Light>();
    return framing;
}

// The table surface and the materials a level may dress it in.
GamePlay::TableModel& BuildTable(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Table");
    // The surface lies half a card's thickness below kTableY, so a card centred on that height
    // would just touch it with its lower face.
    object.GetTransform().SetPosition({0.0f, Table::kTableY - Table::kCardThickness * 0.5f, 0.0f});
    // The scale is 1.6 times the visible span on each axis, to reach past the edges of the view: a
    // visible width of 10 gives 16.
    object.GetTransform().SetLocalScale({(Table::kVisibleMaxX - Table::kVisibleMinX) * 1.6f, 1.0f,
                                         (Table::kVisibleMaxZ - Table::kVisibleMinZ) * 1.6f});
    object.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Plane);
    auto& surface = object.AddComponent<Engine::MeshRenderer>();
    surface.SetCastShadows(false);
    auto& table = object.AddComponent<GamePlay::TableModel>();
    // The table model is given the renderer to dress and, below, the set of materials to dress it
    // in, so both must be made on this object first.
    table.background = &surface;
    auto& materials = object.AddComponent<GamePlay::MaterialManager>();
    materials.materials = {
        Engine::Material("TableWood", {0.55f, 0.38f, 0.24f, 1.0f}),
        Engine::Material("TableFelt", {0.14f, 0.42f, 0.3f, 1.0f}),
        Engine::Material("TableSlate", {0.27f, 0.31f, 0.36f, 1.0f}),
    };
    table.materials = &materials;
    return table;
}

// The puzzle's own objects: the level builder, the board, the moves, the
// input and the level flow.
struct Puzzle {
    // These point to components that belong to the world's objects. The struct owns nothing and is
    // only needed while the scene is being built.
    GamePlay::LevelGenerator* generator = nullptr;
    GamePlay::DecksController* decks = nullptr;
    Main::Scripts::Commands::CommandInvoker* invoker = nullptr;
    Main::Scripts::Managers::InputManager* input = nullptr;
    Main::Scripts::Managers::GameStates* states = nullptr;
};

Puzzle BuildPuzzle(Engine::World& world, const GameContent& content, GamePlay::TableModel& table) {
    Puzzle puzzle;
    // The builder starts first: the star panel reads what it built.
    puzzle.generator = &world.CreateObject("LevelGenerator").AddComponent<GamePlay::LevelGenerator>();
    // Read from the shared list at each scene build, so star thresholds that remote configuration
    // changed earlier are taken in. The pointer must not be null.
    puzzle.generator->levelDataList = *content.levels;
    puzzle.generator->bonusLevelDataList = content.bonusLists;
    puzzle.decks = &world.CreateObject("DecksController").AddComponent<GamePlay::DecksController>();
    // The generator is made before the board and table are handed to it, which keeps its place at
    // the head of the start order.
    puzzle.generator->board = puzzle.decks;
    puzzle.generator->table = &table;
    puzzle.invoker = &world.CreateObject("CommandInvoker").AddComponent<Main::Scripts::Commands::CommandInvoker>();

    Engine::GameObject& input = world.CreateObject("InputManager");
    // The finger selection sits on the same object as the input manager, which gets a pointer to
    // it below.
    auto& selection = input.AddComponent<Engine::TouchSelection>();
    puzzle.input = &input.AddComponent<Main::Scripts::Managers::InputManager>();
    puzzle.input->selectByFinger = &selection;
    puzzle.input->decks = puzzle.decks;
    puzzle.input->invoker = puzzle.invoker;

    Engine::GameObject& states = world.CreateObject("GameStates");
    // A child of the GameStates object, so the confetti belongs to the object whose component is
    // given the effect.
    Engine::GameObject& confetti = world.CreateObject("Confetti", &states.GetTransform());
    confetti.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& effect = confetti.AddComponent<Engine::ParticleEffect>();
    effect.SetBurstCount(80);
    effect.SetDuration(1.5f);
    effect.SetSpread(4.0f);
    puzzle.states = &states.AddComponent<Main::Scripts::Managers::GameStates>();
    puzzle.states->confetti = &effect;
    puzzle.states->decks = puzzle.decks;
    return puzzle;
}

// Hands every object the others it works with.
void Wire(const Puzzle& puzzle, const GameScreen::Parts& ui) {
    namespace Screens = Main::Scripts::UserInterface;
    // The wiring functions follow the interface's pointers without checks, so GameScreen::Build
    // must have filled in every part used here.
    puzzle.input->screen = ui.screen;
    puzzle.states->screen = ui.screen;
    puzzle.states->starPanel = ui.starPanel;

    Screens::StarPanelHandler& stars = *ui.starPanel;
    // The star panel gets the same invoker as the undo button and the out-of-moves prompt, so all
    // three work with one set of moves.
    stars.invoker = puzzle.invoker;
    stars.decks = puzzle.decks;
    stars.input = puzzle.input;
    stars.screen = ui.screen;
    stars.levelGenerator = puzzle.generator;

    Screens::SkipButton& skip = *ui.skip;
    skip.input = puzzle.input;
    skip.decks = puzzle.decks;
    // The skip button shares its hint helper with the power-up buttons; there is a single one for
    // the scene.
    skip.hint = ui.powerUps.hintHelper;
    skip.states = puzzle.states;
    skip.screen = ui.screen;

    GamePlay::HintHelper& hints = *ui.powerUps.hintHelper;
    hints.decks = puzzle.decks;
    hints.input = puzzle.input;
    // The undo and hint buttons are different types, so both are cast to their common base to
    // stand in one list and get the fields they share.
    for (Screens::PowerUpButton* power : {static_cast<Screens::PowerUpButton*>(ui.powerUps.undo),
                                          static_cast<Screens::PowerUpButton*>(ui.powerUps.hint)}) {
        power->decks = puzzle.decks;
        power->input = puzzle.input;
        power->screen = ui.screen;
        power->currency = ui.currency;
        power->hint = &hints;
    }
    // Only undo needs the invoker, and the base type used in the loop is not the place where it is
    // set, so it is handed over separately.
    ui.powerUps.undo->invoker = puzzle.invoker;

    ui.successPanel->currency = ui.currency;
    // This panel takes the star panel's whole object, not the component.
    ui.successPanel->starPanel = &ui.starPanel->GetGameObject();
    ui.bonusSuccessPanel->currency = ui.currency;
    ui.bonusSuccessPanel->screen = ui.screen;
    ui.outOfMovesPrompt->invoker = puzzle.invoker;
    ui.outOfMovesPrompt->input = puzzle.input;
}

// The camera frames the level's decks in what the interface leaves free,
// and the start title keeps clear of the face-down decks.
void WireTable(TableCamera& camera, const Puzzle& puzzle, const GameScreen::Parts& ui, GamePlay::TableModel& table) {
    // The camera needs the generator for the level's decks and the layout for the space the
    // interface leaves, so this can only run after both are built.
    camera.level = puzzle.generator;
    camera.layout = ui.layout;
    camera.table = &table.GetGameObject();
    // Added to the screen's own object here and not in GameScreen::Build, since it also needs the
    // camera and the generator.
    StartTitle& title = ui.screen->GetGameObject().AddComponent<StartTitle>();
    title.camera = &camera;
    title.level = puzzle.generator;
    title.layout = ui.layout;
}

// The first level's tutorial: cued by the level flow, moved on by the card
// input, pointing with the interface's fingers.
void BuildTutorial(Engine::World& world, const Puzzle& puzzle, const GameScreen::Parts& ui) {
    // The object is made in every game scene, whatever the level; nothing here looks at the level
    // number.
    auto& tutorial = world.CreateObject("FTUEGameSceneHandler").AddComponent<Main::Scripts::FTUE::FTUEGameSceneHandler>();
    tutorial.states = puzzle.states;
    tutorial.input = puzzle.input;
    tutorial.decks = puzzle.decks;
    tutorial.ui = ui.root;
}

void BuildLevelFlow(Engine::World& world, const Puzzle& puzzle, const GameScreen::Parts& ui) {
    // Receives the game states and the panels a level can lead to, which ties the puzzle's
    // progress to the interface.
    auto& flow = world.CreateObject("LevelFlow").AddComponent<LevelFlow>();
    flow.states = puzzle.states;
    flow.starPanel = ui.starPanel;
    flow.successPanel = ui.successPanel;
    flow.bonusSuccessPanel = ui.bonusSuccessPanel;
    flow.outOfMovesPrompt = ui.outOfMovesPrompt;
}

} // namespace

void BuildGameScene(Engine::World& world, const GameContent& content) {
    TableCamera& camera = BuildCamera(world);
    GamePlay::TableModel& table = BuildTable(world);
    // Comes before GameScreen::Build so that the generator exists ahead of the star panel that
    // reads its result. It also needs the table, which the generator keeps a pointer to.
    const Puzzle puzzle = BuildPuzzle(world, content, table);
    const GameScreen::Parts ui = GameScreen::Build(world);
    Wire(puzzle, ui);
    WireTable(camera, puzzle, ui, table);
    BuildLevelFlow(world, puzzle, ui);
    BuildTutorial(world, puzzle, ui);
}

} // namespace Huedeck::Scenes
