#pragma once

#include "DeckTestWorld.h"

#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/SwitchCommands.h"
#include "puzzle/Deck.h"
#include "puzzle/DeckAnimationController.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/InputManager.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/RecordingVibration.h"
#include "engine/services/Vibration.h"
#include "engine/tweens/Tweens.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {

// How a hand-made level lays out each of its decks.
struct DeckLayout {
    Engine::Vector3 position;
    DeckOffsetsData offsets;
};

// A vertical deck at x with cards stepping 0.6 towards the player.
[[nodiscard]] inline DeckLayout VerticalAt(float x) {
    DeckOffsetsData offsets;
    offsets.zSpreadOffset = -0.6f;
    offsets.ySpreadOffset = 0.08f;
    offsets.zStartSpreadOffset = 0.5f;
    offsets.zLevelEndOffset = 1.0f;
    return {{x, 0.0f, 2.0f}, offsets};
}

// A level of the given decks, one layout per deck, painted grey by hue.
[[nodiscard]] inline LevelData MakeLevel(const std::vector<DeckCards>& decks, const std::vector<DeckLayout>& layouts) {
    LevelData level;
    level.deckData.deckCount = static_cast<int>(decks.size());
    for (std::size_t d = 0; d < decks.size(); ++d) {
        level.deckData.deckPositions.push_back(layouts[d].position);
        level.deckOffsetData.push_back(layouts[d].offsets);
        level.deckData.cardCount.push_back(static_cast<int>(decks[d].size()));
        for (const CardColors& card : decks[d]) {
            level.cardData.cardColorDataList.push_back({card});
            const float shade = card.empty() ? 0.0f : 0.1f * static_cast<float>(card.back().colorHue);
            level.cardData.cardColors.push_back({shade, shade, shade, 1.0f});
        }
    }
    level.tableData.tableMaterialID = "TableWood";
    level.maxStarCount = 10;
    return level;
}

// Decks side by side, 2.5 apart, all vertical.
[[nodiscard]] inline LevelData MakeLevel(const std::vector<DeckCards>& decks) {
    std::vector<DeckLayout> layouts;
    for (std::size_t d = 0; d < decks.size(); ++d) layouts.push_back(VerticalAt(-2.0f + 2.5f * static_cast<float>(d)));
    return MakeLevel(decks, layouts);
}

[[nodiscard]] inline bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance = 1e-3f) {
    return Engine::Vector3::Distance(a, b) <= tolerance;
}

// The game scene's puzzle part in a world of its own: input, level builder,
// decks controller and level flow, with the save in memory and vibration
// recorded. Time runs with world.Step() at the fixed step.
class PuzzleTestWorld : public ::testing::Test {
protected:
    PuzzleTestWorld() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        auto recording = std::make_unique<Engine::RecordingVibration>();
        vibration = recording.get();
        Engine::Services::Set<Engine::VibrationBackend>(std::move(recording));
    }
    ~PuzzleTestWorld() override {
        Engine::Services::Remove<Engine::VibrationBackend>();
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    // Builds the level in a fresh game scene and runs its first frame, in
    // which the builder lays it out and the controller gathers the decks.
    LevelGenerator& Build(const LevelData& level) {
        return Build(std::vector<LevelData>{level}, {});
    }
    LevelGenerator& Build(std::vector<LevelData> levels, std::vector<BonusLevelList> bonusLists) {
        LevelGenerator& generator = Prepare(std::move(levels), std::move(bonusLists));
        world.Step();
        return generator;
    }
    // The scene's components in the order the game scene creates them, wired
    // as its builder wires them, before their first frame.
    LevelGenerator& Prepare(std::vector<LevelData> levels, std::vector<BonusLevelList> bonusLists) {
        const Engine::World::ConstructionBatch batch(world);
        world.CreateObject("Haptics").AddComponent<Kiln::Haptic::HapticManager>();
        LevelGenerator& generator = world.CreateObject("LevelGenerator").AddComponent<LevelGenerator>();
        generator.levelDataList = std::move(levels);
        generator.bonusLevelDataList = std::move(bonusLists);
        controller = &world.CreateObject("DecksController").AddComponent<DecksController>();
        generator.board = controller;
        invoker = &world.CreateObject("CommandInvoker").AddComponent<Commands::CommandInvoker>();
        input = &world.CreateObject("InputManager").AddComponent<Managers::InputManager>();
        input->decks = controller;
        input->invoker = invoker;
        states = &world.CreateObject("GameStates").AddComponent<Managers::GameStates>();
        states->decks = controller;
        return generator;
    }

    // Lays every deck out as the tap to start does and waits until input opens.
    void StartLevel() {
        controller->StartDecks();
        RunFor(2.5f);
    }

    void RunFor(float seconds) { world.RunFor(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }

    [[nodiscard]] Deck& DeckAt(int index) const { return *controller->decks[static_cast<std::size_t>(index)]; }
    [[nodiscard]] Card& CardAt(int deck, int position) const { return *DeckAt(deck).CardByIndex(position); }
    [[nodiscard]] static DeckAnimationController& AnimationOf(Deck& deck) { return *deck.DeckAnimationController(); }

    // The card rests where its rest position says, in its deck's space.
    [[nodiscard]] static bool AtRest(const Card& card) {
        return Near(card.GetTransform().LocalPosition(), card.RevertPos());
    }
    [[nodiscard]] int Pulses(Engine::PulseType type) const {
        int count = 0;
        for (const Engine::PulseType played : vibration->Pulses()) count += played == type ? 1 : 0;
        return count;
    }

    Engine::World world;
    Engine::RecordingVibration* vibration = nullptr;
    Managers::InputManager* input = nullptr;
    DecksController* controller = nullptr;
    Commands::CommandInvoker* invoker = nullptr;
    Managers::GameStates* states = nullptr;
};

} // namespace Main::Scripts::GamePlay::Testing
