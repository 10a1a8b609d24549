#pragma once

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paths/Spline.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "map/AdventureLine.h"
#include "map/FinalNode.h"
#include "map/Node.h"
#include "map/NodeModelHandler.h"
#include "map/NodeStarHandler.h"
#include "map/NodeStateHandler.h"
#include "map/NodeStates.h"
#include "map/NodeWorldCanvas.h"
#include "map/NodesHolder.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/NodePrefKeys.h"
#include "shell/PrefKeyFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Huedeck::Testing {

// The meta scene of a real launch (save in memory, shipped content), opened
// the way a finished level opens it, with the save the test wrote first.
class MapSceneTest : public ::testing::Test {
protected:
    using NodeState = ProgressionMap::NodeState;
    using ProgressionType = ProgressionMap::ProgressionType;

    MapSceneTest() { Engine::Log::SetQuiet(true); }
    ~MapSceneTest() override { Engine::Log::SetQuiet(false); }

    // Starts the game and runs it to its first level; the save may be
    // written before the map opens.
    void Launch(ProgressionType progression = ProgressionType::Adventure) {
        GameOptions options;
        options.memorySave = true;
        options.headless = true;
        options.seed = 7;
        options.progression = progression;
        game = std::make_unique<HuedeckGame>(options);
        game->Start();
        RunUntilScene(Scenes::kGame);
    }

    // Leaves for the meta scene as a won level does (from the meta scene too:
    // it loads anew), and runs its first frame.
    void OpenMap() {
        bool loaded = false;
        const Engine::Subscription watch = World().SceneLoaded.Subscribe([&loaded](Engine::Scene&) { loaded = true; });
        Kiln::SceneManagement::GameManager::Instance()->LoadAdventureScene(
            Main::Scripts::GlobalSettings::SceneType::AdventureScene);
        for (int frame = 0; frame < 60 * 60 && !loaded; ++frame) World().Step(Engine::FixedStep);
        ASSERT_EQ(World().ActiveScene().Name(), Scenes::kMeta);
        World().Step(Engine::FixedStep);
    }

    void RunUntilScene(const std::string& scene) {
        for (int frame = 0; frame < 60 * 60 && World().ActiveScene().Name() != scene; ++frame) World().Step(Engine::FixedStep);
        ASSERT_EQ(World().ActiveScene().Name(), scene);
    }

    // Steps the game's fixed frames for about this long.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / Engine::FixedStep));
        for (int i = 0; i < frames; ++i) World().Step(Engine::FixedStep);
    }

    // A tap where the object is seen, through the input path, and the frames it takes.
    bool Tap(const Engine::GameObject& object) {
        if (!World().System<Engine::Input>().TapObject(object)) return false;
        Run(2 * Engine::FixedStep);
        return true;
    }

    [[nodiscard]] Engine::World& World() { return game->World(); }
    static void SetSaved(const std::string& key, int value) { Engine::Preferences().SetInt(key, value); }
    [[nodiscard]] static int Saved(const std::string& key, int fallback = 0) { return Engine::Preferences().GetInt(key, fallback); }
    [[nodiscard]] static int SavedStars(int node) { return Saved(Main::Scripts::PrefKeyFormats::NodeStarCount(node)); }
    // The last play as a won level leaves it, for the next map load to fold in.
    static void SaveLastPlay(int unlocked, int node, int stars) {
        SetSaved("LastUnlockedNode", unlocked);
        SetSaved("LastPlayedNode", node);
        SetSaved("LastPlayedNodeEarnedStarCount", stars);
    }

    [[nodiscard]] ProgressionMap::NodesHolder& Holder() { return *World().FindObjectOfType<ProgressionMap::NodesHolder>(); }
    [[nodiscard]] ProgressionMap::Node& NodeAt(int index) { return *Holder().NodeAt(index); }
    [[nodiscard]] ProgressionMap::NodeStateHandler& Handler(int index) { return *NodeAt(index).nodeStateHandler.Get(); }
    [[nodiscard]] NodeState StateOf(int index) { return Handler(index).CurrentNodeState(); }
    [[nodiscard]] ProgressionMap::AdventureLine& LineOf(int index) { return *NodeAt(index).adventureLine.Get(); }
    [[nodiscard]] ProgressionMap::FinalNode::FinalNode& Final() { return *Holder().finalNode.Get(); }
    // The object a touch on the node lands on, and the node's label.
    [[nodiscard]] Engine::GameObject& TouchOf(int index) { return *Handler(index).nodeClosedState->onClickCollider.Get(); }
    [[nodiscard]] Engine::GameObject& LabelOf(int index) { return *Handler(index).nodeClosedState->worldCanvas.Get(); }
    [[nodiscard]] bool Touchable(int index) { return TouchOf(index).ActiveInHierarchy(); }
    // The size of the part of the node's model that grows on focus, and the label's height.
    [[nodiscard]] float FocusScale(int index) { return NodeAt(index).nodeModelHandler->FocusPart()->LocalScale().x; }
    [[nodiscard]] float LabelHeight(int index) { return LabelOf(index).GetTransform().LocalPosition().y; }
    // Whether the node's model wears the map's closed look.
    [[nodiscard]] bool LooksClosed(int index) {
        const Engine::MeshRenderer* base = NodeAt(index).nodeModelHandler->look.baseMeshRenderer.Get();
        return base != nullptr && base->GetMaterial() == Holder().nodeClosedBaseMaterial;
    }
    [[nodiscard]] bool AnyFigureWalks() {
        for (int i = 0; i < Holder().NodeCount(); ++i) {
            if (LineOf(i).pioneer->ActiveSelf()) return true;
        }
        return false;
    }

    std::unique_ptr<HuedeckGame> game;
};

} // namespace Huedeck::Testing
