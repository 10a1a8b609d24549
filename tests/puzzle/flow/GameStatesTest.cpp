/*
 * Plays a level that one swap solves and checks what winning, skipping and continuing do to the
 * save, the analytics and the success panel. Some tests win with real taps; others call
 * States().SuccessGame directly to leave out the deck animations. Either way the saved level and
 * the events are expected first, and the panel about a second and a half later. The bonus fixture
 * prepares its save before loading, since the scene is built from it.
 */
#include "tests/puzzle/flow/GameSceneTest.h"

#include "ads/LevelManager.h"
#include "engine/core/PreferenceStore.h"
#include "framework/BouncyButton.h"
#include "rewards/SuccessPanelHandler.h"
#include "shell/ItemPrefKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Engine::AnalyticsEventKind;
using ProgressionMap::ItemPrefKeys;

// Two decks solved by one swap of their top cards.
LevelData OneSwapLevel() {
    // Each deck is right up to its top card, and the two top cards belong to each other's deck.
    // One swap stays within the three-star range, which reaches down to 8 of 10.
    LevelData level = MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{1, 1}}, {{0, 2}}}});
    level.maxStarCount = 10;
    level.threeStarCount = 8;
    level.twoStarCount = 4;
    level.oneStarCount = 1;
    return level;
}

class GameStatesTest : public GameSceneTest {
protected:
    [[nodiscard]] int Events(AnalyticsEventKind kind) const {
        int count = 0;
        for (const auto& event : analytics->Events()) count += event.kind == kind ? 1 : 0;
        return count;
    }
    // Takes the first completion event that carries a score. Completions without parameters or
    // without that key are passed over, and nothing is returned if none is left.
    [[nodiscard]] std::optional<Engine::AnalyticsValue> CompletedScore() const {
        for (const auto& event : analytics->Events()) {
            if (event.kind != AnalyticsEventKind::LevelCompleted || !event.params) continue;
            const auto found = event.params->find("score");
            if (found != event.params->end()) return found->second;
        }
        return std::nullopt;
    }
    [[nodiscard]] UserInterface::SuccessPanelHandler& Panel() const { return Find<UserInterface::SuccessPanelHandler>(); }
    // Find throws when the scene has no such panel, so false here means that the panel exists but
    // is hidden.
    [[nodiscard]] bool PanelShown() const { return Panel().GetGameObject().ActiveInHierarchy(); }
};

TEST_F(GameStatesTest, TheGameScreenNamesTheLevelToPlay) {
    PlayerPrefKeys::SetCurrentLevel(7);
    // Eight copies of the level, so that level 7 has an entry of its own to load.
    Load(std::vector<LevelData>(8, OneSwapLevel()));
    const Engine::Transform* bar = Screen().GetTransform().Find("LevelBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(), "LEVEL 7");
    EXPECT_EQ(Screen().levelTMP->GetText(), "LEVEL 7");
    EXPECT_TRUE(Screen().levelPanel->ActiveInHierarchy());
}

TEST_F(GameStatesTest, OnlyTheFirstTapToStartStartsTheLevel) {
    Load(OneSwapLevel());
    int started = 0;
    const Engine::Subscription listening = Screen().OnLevelStart.Subscribe([&started] { ++started; });
    // This is the screen's own handler, not the fixture's TapToStart, so both calls reach it with
    // no frame in between.
    Screen().TapToStart();
    Screen().TapToStart();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Events(AnalyticsEventKind::LevelStarted), 1);
    EXPECT_TRUE(Settings::Current().IsInGameStarted);
    EXPECT_TRUE(Kiln::SceneManagement::LevelManager::IsLevelPlaying());
}

TEST_F(GameStatesTest, AWonLevelAdvancesOnceAndOpensThePanelWithItsStars) {
    Load(OneSwapLevel());
    TapToStart();
    Swap(CardAt(0, 2), CardAt(1, 2));
    // The decks close up and fan out; every deck reports the win at the end.
    world.RunFor(3.0f);
    ASSERT_TRUE(Decks().isSuccess);
    // The win is saved before the panel opens, so quitting at this point would not lose the level.
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 2);
    EXPECT_EQ(Events(AnalyticsEventKind::LevelCompleted), 1);
    EXPECT_EQ(Engine::Preferences().GetInt("earned_star_count", -1), 3);
    world.RunFor(1.6f);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()._starCount, 3);
    // The saved level is already 2 by now; the panel has to name the level just won.
    EXPECT_EQ(Panel().levelTMP->GetText(), "LEVEL 1 COMPLETED!");
    EXPECT_FALSE(Settings::Current().IsInGameStarted);
}

TEST_F(GameStatesTest, WinReportsInOneFrameCountOnce) {
    Load(OneSwapLevel());
    TapToStart();
    // Three reports with no frame between them. The last passes the flag that a skip uses, and
    // coming after a win it must not take the stars away: the panel still shows 3.
    States().SuccessGame(false);
    States().SuccessGame(false);
    States().SuccessGame(true);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 2);
    EXPECT_EQ(Events(AnalyticsEventKind::LevelCompleted), 1);
    EXPECT_EQ(ItemPrefKeys::BonusLevelCounter(), 1);
    world.RunFor(1.6f);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Panel()._starCount, 3);
}

TEST_F(GameStatesTest, TheSuccessPanelOpensOnlyAfterTheWinHasSunkIn) {
    Load(OneSwapLevel());
    TapToStart();
    States().SuccessGame(false);
    // The opening is bracketed: hidden after 1.4 seconds, shown after 1.6. The other tests run 1.6
    // seconds after a win for the same reason.
    world.RunFor(1.4f);
    EXPECT_FALSE(PanelShown());
    world.RunFor(0.2f);
    EXPECT_TRUE(PanelShown());
}

TEST_F(GameStatesTest, ASkippedLevelIsSolvedAndCountsAsCompletedWithNoStars) {
    Load(OneSwapLevel());
    TapToStart();
    // What the skip button does once its video has played.
    Input().OnLevelSkipped();
    States().SuccessGame(true);
    // No frame has run since the skip, so the decks, the input lock, the stars and the saved level
    // must all have changed within the two calls.
    EXPECT_TRUE(DeckAt(0).IsFullGradient());
    EXPECT_TRUE(DeckAt(1).IsFullGradient());
    EXPECT_FALSE(Input().CanHaveInput());
    EXPECT_EQ(StarPanel().starCount, 0);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 2);
    ASSERT_TRUE(CompletedScore().has_value());
    // Reading the score as a 64-bit integer also pins its type: std::get throws if the value holds
    // another alternative.
    EXPECT_EQ(std::get<std::int64_t>(*CompletedScore()), 0);
    world.RunFor(1.6f);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()._starCount, 0);
}

TEST_F(GameStatesTest, TheContinueButtonCreditsTheEarnedStars) {
    Load(OneSwapLevel());
    TapToStart();
    // The balance is set by hand so that the credit shows as a sum: 4 owned plus 3 earned gives 7.
    Engine::Preferences().SetInt("PlayerStar", 4);
    States().SuccessGame(false);
    // The panel's stars fly in and the continue button follows after its delay.
    world.RunFor(5.0f);
    ASSERT_TRUE(world.System<Engine::Input>().TapObject(Panel().choice->continueBtn->GetGameObject()));
    world.RunFor(2.0f);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerStar", 0), 7);
    // The earned count goes back to 0 once it has been added to the balance, so the same stars are
    // not left waiting for another credit.
    EXPECT_EQ(Engine::Preferences().GetInt("earned_star_count", -1), 0);
    EXPECT_TRUE(Panel().choice->alreadyClicked);
}

TEST_F(GameStatesTest, ADamagedStarBalanceIsCreditedFromNothing) {
    Load(OneSwapLevel());
    TapToStart();
    // Plain addition would end at -47. The expected 3 shows that a negative balance counts as 0
    // before the earned stars are added.
    Engine::Preferences().SetInt("PlayerStar", -50);
    States().SuccessGame(false);
    world.RunFor(5.0f);
    ASSERT_TRUE(world.System<Engine::Input>().TapObject(Panel().choice->continueBtn->GetGameObject()));
    world.RunFor(2.0f);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerStar", 0), 3);
}

// Starts each test inside a bonus level, with the bonus flag, its counter and the current level
// saved before Load builds the scene. The base constructor has already installed the store these
// writes go to.
class BonusGameStatesTest : public GameStatesTest {
protected:
    void SetUp() override {
        ItemPrefKeys::SetBonusLevelReady(true);
        ItemPrefKeys::SetBonusLevelCounter(4);
        PlayerPrefKeys::SetCurrentLevel(6);
        // No bonus list: the regular level of the slot is played, as a bonus level.
        Load(std::vector<LevelData>(7, OneSwapLevel()));
    }
};

TEST_F(BonusGameStatesTest, ABonusLevelHidesTheLevelLabelAndLeavesTheLevelAsItWas) {
    EXPECT_FALSE(Screen().levelPanel->ActiveSelf());
    EXPECT_FALSE(Screen().GetTransform().Find("LevelBar")->GetGameObject().ActiveSelf()) << "no level number on top either";
    TapToStart();
    States().SuccessGame(false);
    // A bonus win uses up the bonus instead of the level: the ready flag and the counter are
    // cleared and the prompt index moves on, while level 6 stays current and no completion is
    // logged.
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 6);
    EXPECT_EQ(ItemPrefKeys::BonusLevelPromptIndex(), 1);
    EXPECT_FALSE(ItemPrefKeys::BonusLevelReady());
    EXPECT_EQ(ItemPrefKeys::BonusLevelCounter(), 0);
    EXPECT_EQ(Events(AnalyticsEventKind::LevelCompleted), 0);
    world.RunFor(1.6f);
    // By this time a regular win would have opened the panel, so its absence is not a matter of
    // waiting longer.
    EXPECT_FALSE(PanelShown());
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
