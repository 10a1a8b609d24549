#include "tests/puzzle/flow/GameSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VisibleTapPoint.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/FTUEGameSceneHandler.h"
#include "tutorials/FtueHandlerUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using FTUE::FtueFingerType;
using FTUE::FtueTextType;

// Like the first level: each deck holds the other's card, so the one taught
// switch solves it. The taught card is deck 1's second one (right of the
// middle); the one that belongs there is deck 0's top card (left).
LevelData FirstLevel() { return MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 1}}}, {{{1, 0}}, {{0, 2}}, {{1, 2}}}}); }

// Two switches away from solved: the taught one leaves deck 0's top two wrong.
LevelData TwoSwitchLevel() {
    return MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 3}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}, {{1, 3}}}});
}

class FTUEGameSceneTest : public GameSceneTest {
protected:
    void SetUp() override { PlayerPrefKeys::SetIsFTUE(1); }

    // Starts the level and waits past the cue of the tutorial.
    void StartTaught(const LevelData& level) {
        Load(std::vector<LevelData>{level, level});
        TapToStart();
    }

    [[nodiscard]] FTUE::FtueHandlerUI& Fingers() const { return Find<FTUE::FtueHandlerUI>(); }
    [[nodiscard]] FTUE::FTUEGameSceneHandler& Tutorial() const { return Find<FTUE::FTUEGameSceneHandler>(); }
    [[nodiscard]] bool FingerShown(FtueFingerType type) const { return Fingers().Finger(type)->ActiveSelf(); }
    [[nodiscard]] bool TextShown(FtueTextType type) const { return Fingers().Text(type)->ActiveSelf(); }
    [[nodiscard]] int ShownFingers() const {
        int shown = 0;
        for (const auto& finger : Fingers().fingers) shown += finger->ActiveSelf() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] std::vector<const Card*> SelectableCards() const {
        std::vector<const Card*> selectable;
        for (const Deck* deck : Decks().GetDecks()) {
            for (int i = 0; i < deck->CardCount(); ++i) {
                if (!deck->CardByIndex(i)->isNotSelectable) selectable.push_back(deck->CardByIndex(i));
            }
        }
        return selectable;
    }
    // Taps where the finger is seen, as a player following it would.
    void TapFinger(FtueFingerType type) {
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(*Fingers().Finger(type))) << "the finger is not on screen";
        Frames(3);
    }
};

TEST_F(FTUEGameSceneTest, TheFirstLevelPointsAtTheLeftCardOfTheTaughtSwitchAndLocksTheRest) {
    StartTaught(FirstLevel());
    EXPECT_EQ(Tutorial().LeftCard(), &CardAt(0, 2));
    EXPECT_EQ(Tutorial().RightCard(), &CardAt(1, 1));
    EXPECT_EQ(SelectableCards(), std::vector<const Card*>{&CardAt(0, 2)});
    EXPECT_TRUE(FingerShown(FtueFingerType::lvl1First));
    EXPECT_EQ(ShownFingers(), 1);
    EXPECT_TRUE(TextShown(FtueTextType::lvl1First));
    // The finger stands where a tap reaches the card.
    const auto fingerPoint = world.System<Engine::Input>().ScreenPointOf(*Fingers().Finger(FtueFingerType::lvl1First));
    const auto cardPoint = Engine::VisibleTapPoint(world, CardAt(0, 2).GetGameObject());
    ASSERT_TRUE(fingerPoint && cardPoint);
    EXPECT_NEAR(fingerPoint->x, cardPoint->x, 1.0f);
    EXPECT_NEAR(fingerPoint->y, cardPoint->y, 1.0f);
}

TEST_F(FTUEGameSceneTest, FollowingTheFingersMakesTheSwitchEndsTheTutorialAndWinsTheLevel) {
    StartTaught(FirstLevel());
    TapFinger(FtueFingerType::lvl1First);
    EXPECT_TRUE(CardAt(0, 2).IsCardUp());
    EXPECT_FALSE(FingerShown(FtueFingerType::lvl1First));
    EXPECT_FALSE(TextShown(FtueTextType::lvl1First));
    EXPECT_TRUE(FingerShown(FtueFingerType::lvl1Second));
    EXPECT_TRUE(TextShown(FtueTextType::lvl1Second));
    EXPECT_EQ(SelectableCards(), std::vector<const Card*>{&CardAt(1, 1)});
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 1);

    // A tap beside the cards keeps the first one up while the tutorial runs.
    TapTable();
    EXPECT_TRUE(Tutorial().LeftCard()->IsCardUp());

    Card& left = *Tutorial().LeftCard();
    Card& right = *Tutorial().RightCard();
    world.RunFor(0.3f);
    TapFinger(FtueFingerType::lvl1Second);
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 0);
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 1);
    EXPECT_EQ(ShownFingers(), 0);
    EXPECT_FALSE(TextShown(FtueTextType::lvl1Second));
    EXPECT_TRUE(SelectableCards().empty());
    world.RunFor(4.0f);
    EXPECT_EQ(left.Deck(), &DeckAt(1));
    EXPECT_EQ(right.Deck(), &DeckAt(0));
    EXPECT_TRUE(States().alreadySucceeded);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 2);
}

TEST_F(FTUEGameSceneTest, WithTheTutorialDoneTheFirstLevelShowsNoHintAndLocksNothing) {
    PlayerPrefKeys::SetIsFTUE(0);
    StartTaught(FirstLevel());
    EXPECT_EQ(ShownFingers(), 0);
    EXPECT_EQ(SelectableCards().size(), 6u);
    EXPECT_EQ(Tutorial().LeftCard(), nullptr);
}

TEST_F(FTUEGameSceneTest, AKillInTheMiddleMeetsTheTutorialAgainFromItsFirstStep) {
    StartTaught(FirstLevel());
    TapFinger(FtueFingerType::lvl1First);
    ASSERT_TRUE(FingerShown(FtueFingerType::lvl1Second));

    // The next launch opens level 1 afresh; only the saved flags remain.
    world.LoadScene(Huedeck::Scenes::kGame);
    world.Step();
    TapToStart();
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 1);
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 0);
    EXPECT_TRUE(FingerShown(FtueFingerType::lvl1First));
    EXPECT_FALSE(CardAt(0, 2).IsCardUp());
    EXPECT_EQ(SelectableCards(), std::vector<const Card*>{&CardAt(0, 2)});
}

TEST_F(FTUEGameSceneTest, AfterTheTutorialATapOnTheTableLowersALiftedCardOnTheNextLevel) {
    StartTaught(FirstLevel());
    TapFinger(FtueFingerType::lvl1First);
    world.RunFor(0.3f);
    TapFinger(FtueFingerType::lvl1Second);
    world.RunFor(4.0f);
    ASSERT_EQ(PlayerPrefKeys::CurrentLevel(), 2);

    world.LoadScene(Huedeck::Scenes::kGame);
    world.Step();
    TapToStart();
    EXPECT_EQ(ShownFingers(), 0);
    Tap(CardAt(0, 2));
    ASSERT_TRUE(CardAt(0, 2).IsCardUp());
    TapTable();
    world.RunFor(0.5f);
    EXPECT_FALSE(CardAt(0, 2).IsCardUp());
    EXPECT_EQ(SelectedCount(), 0u);
}

// A save from before the tutorial could end says it is pending on level 2:
// the level plays by the ordinary rules all the same.
TEST_F(FTUEGameSceneTest, ASaveStillPendingPastTheFirstLevelPlaysByTheOrdinaryRules) {
    PlayerPrefKeys::SetCurrentLevel(2);
    StartTaught(FirstLevel());
    EXPECT_EQ(ShownFingers(), 0);
    Tap(CardAt(0, 2));
    TapTable();
    world.RunFor(0.5f);
    EXPECT_FALSE(CardAt(0, 2).IsCardUp());
}

TEST_F(FTUEGameSceneTest, ALevelWithNothingToTeachIsPlayedUnlockedAndTheTutorialStaysPending) {
    // Deck 0 is complete from the start: its main card would be "taught".
    StartTaught(MakeLevel({{{{0, 0}}, {{0, 1}}}, {{{1, 0}}, {{2, 1}}}, {{{2, 0}}, {{1, 1}}}}));
    EXPECT_EQ(ShownFingers(), 0);
    EXPECT_EQ(SelectableCards().size(), 6u);
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 1);
}

TEST_F(FTUEGameSceneTest, AFirstLevelTheTaughtSwitchDoesNotSolveStaysPlayableAfterIt) {
    StartTaught(TwoSwitchLevel());
    TapFinger(FtueFingerType::lvl1First);
    world.RunFor(0.3f);
    TapFinger(FtueFingerType::lvl1Second);
    world.RunFor(2.0f);
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 0);
    EXPECT_FALSE(Decks().isSuccess);
    EXPECT_EQ(SelectableCards().size(), 8u);
}

TEST_F(FTUEGameSceneTest, ASceneWithoutTheFingersLogsTheirAbsenceAndStillLocksTheCards) {
    Load(std::vector<LevelData>{FirstLevel()});
    Engine::LogCapture log;
    world.Destroy(Find<Kiln::UI::UIManager>().GetTransform().Find("FtueHandlerUI")->GetGameObject());
    world.Step();
    TapToStart();
    EXPECT_TRUE(log.Contains("FtueHandlerUI missing!"));
    EXPECT_EQ(SelectableCards(), std::vector<const Card*>{&CardAt(0, 2)});
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
