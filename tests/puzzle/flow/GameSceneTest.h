#pragma once

#include "tests/puzzle/PuzzleTestWorld.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "engine/services/RecordingVibration.h"
#include "engine/services/Vibration.h"
#include "framework/UIManager.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "puzzle/StarPanelHandler.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/PanelChoice.h"
#include "rewards/SuccessPanelHandler.h"
#include "scenes/Scenes.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/support/SceneObjects.h"
#include "engine/input/VisibleTapPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {

// The game scene as the game builds it, with hand-made levels, the save in
// memory and analytics and vibration recorded. Taps go through the input
// system at the points where a player would see the cards.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        auto recordedAnalytics = std::make_unique<Engine::RecordingAnalyticsService>();
        analytics = recordedAnalytics.get();
        Engine::Services::Set<Engine::AnalyticsService>(std::move(recordedAnalytics));
        Engine::Services::Set<Engine::VibrationBackend>(std::make_unique<Engine::RecordingVibration>());
        // Most tests play past the tutorial; the ones about it switch it back on.
        PlayerPrefKeys::SetIsFTUE(0);
    }
    ~GameSceneTest() override {
        Engine::Services::Remove<Engine::VibrationBackend>();
        Engine::Services::Remove<Engine::AnalyticsService>();
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    using Settings = GlobalSettings::GlobalSettings;

    // Builds the game scene for the first of the levels and runs its first frame.
    void Load(std::vector<LevelData> levels) {
        auto content = std::make_shared<Huedeck::GameContent>();
        *content->levels = std::move(levels);
        Huedeck::Scenes::RegisterScenes(world, content);
        world.LoadScene(Huedeck::Scenes::kGame);
        world.Step();
    }
    void Load(const LevelData& level) { Load(std::vector<LevelData>{level}); }

    // Taps the start overlay and waits until the decks have laid themselves out.
    void TapToStart() {
        const Engine::Transform* area = Screen().GetTransform().Find("FullscreenTapToStart");
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(area->GetGameObject()));
        world.RunFor(3.0f);
        ASSERT_TRUE(Input().CanHaveInput());
    }

    // Taps where the card shows and runs the frames the tap takes.
    void Tap(const Card& card) {
        const auto point = Engine::VisibleTapPoint(world, card.GetGameObject());
        ASSERT_TRUE(point.has_value()) << "no part of the card shows";
        world.System<Engine::Input>().TapAt(*point);
        Frames(3);
    }
    // Taps the table beside the decks, where no card lies.
    void TapTable() {
        world.System<Engine::Input>().TapAt({80.0f, 700.0f});
        Frames(3);
    }
    // Swaps two cards with two taps and waits until input is free again.
    void Swap(const Card& first, const Card& second) {
        Tap(first);
        world.RunFor(0.3f);
        Tap(second);
        world.RunFor(1.5f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }

    // The scene's objects, as its builder made them.
    template <class T>
    [[nodiscard]] T& Find() const {
        T* found = TestSupport::FindInScene<T>(world);
        if (found == nullptr) throw std::logic_error("the game scene has no such object");
        return *found;
    }
    [[nodiscard]] Managers::InputManager& Input() const { return Find<Managers::InputManager>(); }
    [[nodiscard]] DecksController& Decks() const { return Find<DecksController>(); }
    [[nodiscard]] Commands::CommandInvoker& Invoker() const { return Find<Commands::CommandInvoker>(); }
    [[nodiscard]] Managers::GameStates& States() const { return Find<Managers::GameStates>(); }
    [[nodiscard]] Kiln::UI::InGame::InGameUI& Screen() const { return Find<Kiln::UI::InGame::InGameUI>(); }
    [[nodiscard]] UserInterface::StarPanelHandler& StarPanel() const { return *Screen().StarPanelHandler(); }
    [[nodiscard]] Deck& DeckAt(int index) const { return *Decks().decks[static_cast<std::size_t>(index)]; }
    [[nodiscard]] Card& CardAt(int deck, int position) const { return *DeckAt(deck).CardByIndex(position); }
    // The card rests where its rest position says, in its deck's space.
    [[nodiscard]] static bool AtRest(const Card& card) { return Near(card.GetTransform().LocalPosition(), card.RevertPos()); }
    [[nodiscard]] std::size_t SelectedCount() const { return Input().selectByFinger->SelectedCount(); }

    Engine::RecordingAnalyticsService* analytics = nullptr;
    Engine::World world;
};

} // namespace Main::Scripts::GamePlay::Testing
