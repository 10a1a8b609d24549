#include "scenes/Scenes.h"

#include "scenes/GameScreen.h"
#include "scenes/TableCamera.h"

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
#include "puzzle/InputManager.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/MaterialManager.h"
#include "puzzle/TableGeometry.h"
#include "puzzle/TableModel.h"

namespace Huedeck::Scenes {

namespace {

namespace GamePlay = Main::Scripts::GamePlay;
namespace Table = GamePlay::TableGeometry;

void BuildCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<Engine::Camera>().SetBackgroundColor({0.12f, 0.14f, 0.2f, 1.0f});
    object.AddComponent<TableCamera>();
    Engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(Engine::Quaternion::Euler(60.0f, -30.0f, 0.0f));
    sun.AddComponent<Engine::Light>();
}

// The table surface and the materials a level may dress it in.
void BuildTable(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Table");
    object.GetTransform().SetPosition({0.0f, Table::kTableY - Table::kCardThickness * 0.5f, 0.0f});
    object.GetTransform().SetLocalScale({(Table::kVisibleMaxX - Table::kVisibleMinX) * 1.6f, 1.0f,
                                         (Table::kVisibleMaxZ - Table::kVisibleMinZ) * 1.6f});
    object.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Plane);
    auto& surface = object.AddComponent<Engine::MeshRenderer>();
    surface.SetCastShadows(false);
    object.AddComponent<GamePlay::TableModel>().background = &surface;
    object.AddComponent<GamePlay::MaterialManager>().materials = {
        Engine::Material("TableWood", {0.55f, 0.38f, 0.24f, 1.0f}),
        Engine::Material("TableFelt", {0.14f, 0.42f, 0.3f, 1.0f}),
        Engine::Material("TableSlate", {0.27f, 0.31f, 0.36f, 1.0f}),
    };
}

} // namespace

void BuildGameScene(Engine::World& world, const GameContent& content) {
    BuildCamera(world);
    BuildTable(world);
    // The builder starts first: the decks controller and the star panel read what it built.
    auto& generator = world.CreateObject("LevelGenerator").AddComponent<GamePlay::LevelGenerator>();
    generator.levelDataList = *content.levels;
    generator.bonusLevelDataList = content.bonusLists;
    world.CreateObject("DecksController").AddComponent<GamePlay::DecksController>();
    world.CreateObject("CommandInvoker").AddComponent<Main::Scripts::Commands::CommandInvoker>();

    Engine::GameObject& input = world.CreateObject("InputManager");
    auto& selection = input.AddComponent<Engine::TouchSelection>();
    input.AddComponent<Main::Scripts::Managers::InputManager>().selectByFinger = &selection;

    Engine::GameObject& states = world.CreateObject("GameStates");
    Engine::GameObject& confetti = world.CreateObject("Confetti", &states.GetTransform());
    confetti.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& effect = confetti.AddComponent<Engine::ParticleEffect>();
    effect.SetBurstCount(80);
    effect.SetDuration(1.5f);
    effect.SetSpread(4.0f);
    states.AddComponent<Main::Scripts::Managers::GameStates>().confetti = &effect;

    GameScreen::Build(world);
}

} // namespace Huedeck::Scenes
