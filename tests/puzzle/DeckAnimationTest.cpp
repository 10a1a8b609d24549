/*
 * Plays decks frame by frame and checks when the board's data changes and when the cards on show
 * catch up. A swap updates lists, rest positions and completions inside the call, while flights,
 * turns and pins need world time to finish. So the tests read the data straight after a move, then
 * run the world for a set time and compare transforms. The timed checks come in pairs, one before
 * an effect is due and one after it, which ties them to the durations of the animations.
 */
#include "PuzzleTestWorld.h"

#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Settings = GlobalSettings::GlobalSettings;

class DeckAnimationTest : public PuzzleTestWorld {
protected:
    // Plays a cross-deck move the way the move command does: the first card
    // lifted with its deck opened, the second marked lifted, then the switch.
    void SwapAcross(Card& first, Card& second) {
        first.Select(true);
        RunFor(0.5f);
        // No time passes between this and the switch, so the second card has had no frames of its
        // own when the swap begins.
        second.Select(false);
        controller->Switch(first, second);
    }
    // Plays an inside move the way the move command does.
    void SwapInside(Card& first, Card& second) {
        first.Select(true);
        RunFor(0.5f);
        second.Select(false);
        controller->Switch(first, second);
    }
    // Steps until the switch has landed, and one frame more.
    void Land() {
        // The frame limit turns a swap that never ends into a failed assertion instead of an
        // endless loop. The assertion leaves only this helper, so the calling test carries on
        // after a failure.
        for (int frame = 0; frame < 120 && controller->IsSwitchShowing(); ++frame) world.Step();
        ASSERT_FALSE(controller->IsSwitchShowing()) << "the swap never landed";
        world.Step();
    }
};

TEST_F(DeckAnimationTest, OpeningLaysTheCardsOutFaceUpBringsThePinAndOnlyThenOpensInput) {
    Build(MakeLevel({Hues(1, {0, 2, 1, 3}), Hues(2, {0, 1})}));
    Deck& deck = DeckAt(0);
    const Engine::Vector3 deckStart = deck.GetTransform().Position();
    ASSERT_FALSE(input->CanHaveInput()) << "input is off until a deck has opened";

    controller->StartDecks();
    RunFor(0.3f);
    // After 0.3 seconds the whole deck stands half a unit further along z, before its cards have
    // finished opening.
    EXPECT_TRUE(Near(deck.GetTransform().Position(), deckStart + Engine::Vector3{0.0f, 0.0f, 0.5f}));

    // This brings the clock to 1.3 seconds, when input must still be off; at 1.7 seconds it must
    // be on. A change to the opening's timing has to keep the switch between those two moments.
    RunFor(1.0f);
    EXPECT_FALSE(input->CanHaveInput());
    RunFor(0.4f);
    EXPECT_TRUE(input->CanHaveInput());

    // Input opens before everything has come to rest, so the final poses are read half a second
    // later.
    RunFor(0.5f);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < DeckAt(d).CardCount(); ++i) {
            const Card& card = CardAt(d, i);
            EXPECT_TRUE(AtRest(card)) << "deck " << d << " card " << i;
            EXPECT_LT(Engine::Quaternion::Angle(card.GetTransform().LocalRotation(), Engine::Quaternion::Identity()), 0.05f);
        }
        const DeckAnimationController& animation = AnimationOf(DeckAt(d));
        const Engine::GameObject& pin = *animation.pin;
        EXPECT_TRUE(pin.ActiveSelf());
        EXPECT_TRUE(Near(pin.GetTransform().Position(), animation.pinEndPos));
        EXPECT_TRUE(Near(pin.GetTransform().LocalScale(), Engine::Vector3::One()));
        EXPECT_TRUE(pin.GetComponentInChildren<Engine::MeshRenderer>()->CastShadows());
    }
}

TEST_F(DeckAnimationTest, ATwoCardDeckOpensByMovingOnlyItsSecondCard) {
    Build(MakeLevel({Hues(2, {0, 1})}));
    const Card& main = CardAt(0, 0);
    const Card& second = CardAt(0, 1);
    // The position is taken before the decks start, since the check is that opening leaves this
    // card where the build put it.
    const Engine::Vector3 mainStaged = main.GetTransform().LocalPosition();
    controller->StartDecks();
    RunFor(0.5f);
    EXPECT_TRUE(Near(main.GetTransform().LocalPosition(), mainStaged)) << "the main card stays at the foot";
    EXPECT_NEAR(second.GetTransform().LocalPosition().z, second.RevertPos().z, 1e-4f) << "card 1 is laid out";
}

TEST_F(DeckAnimationTest, AHorizontalDeckRunningBackwardsTurnsItsCardsUpTheOtherWay) {
    // The first two decks are both horizontal but differ in their z step: this one keeps the step
    // that VerticalAt gives, the next sets 0.6. The vertical deck is there to show that it turns
    // the same way as the forward one.
    DeckLayout backwards = VerticalAt(-2.0f);
    backwards.offsets.isHorizontal = true;
    DeckLayout forwards = VerticalAt(0.0f);
    forwards.offsets.isHorizontal = true;
    forwards.offsets.zSpreadOffset = 0.6f;
    const DeckLayout vertical = VerticalAt(2.0f);
    Build(MakeLevel({Hues(1, {0, 1}), Hues(2, {0, 1}), Hues(3, {0, 1})}, {backwards, forwards, vertical}));
    controller->StartDecks();

    // Halfway through the turn a card shows z near 90 when it turns back down to 0, near 270 on its way up to 360.
    std::vector<bool> passedNinety(3, false);
    // A rotation reads the same at 0 and 360 degrees, so the end pose can't tell the two
    // directions apart. The test therefore watches the way there and remembers for each deck which
    // side it passed.
    std::vector<bool> passedTwoSeventy(3, false);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        for (int d = 0; d < 3; ++d) {
            const float z = CardAt(d, 1).GetTransform().LocalEulerAngles().z;
            // The windows are 60 degrees wide because the angle is sampled once a frame and may
            // step over 90 itself. Once set, a flag stays set for the remaining frames.
            passedNinety[static_cast<std::size_t>(d)] = passedNinety[static_cast<std::size_t>(d)] || (z > 60.0f && z < 120.0f);
            passedTwoSeventy[static_cast<std::size_t>(d)] =
                passedTwoSeventy[static_cast<std::size_t>(d)] || (z > 240.0f && z < 300.0f);
        }
    }
    EXPECT_TRUE(passedNinety[0]);
    // The opposite side must stay unseen as well, otherwise a card that spun through both would
    // pass.
    EXPECT_FALSE(passedTwoSeventy[0]);
    for (int d = 1; d < 3; ++d) {
        EXPECT_FALSE(passedNinety[static_cast<std::size_t>(d)]) << "deck " << d;
        EXPECT_TRUE(passedTwoSeventy[static_cast<std::size_t>(d)]) << "deck " << d;
    }
}

TEST_F(DeckAnimationTest, ACrossDeckSwapLandsBothCardsInTheirNewDecksAndAnnouncesBothCompletions) {
    // The first deck reads 1/0, 2/1, 1/2 and the second 2/0, 1/1, as family and hue. Exchanging
    // the two cards at position 1 gives 0 1 2 in family 1 and 0 1 in family 2, so one move
    // completes both. The third deck reads 0 2 1 and keeps the level open.
    Build(MakeLevel({{{{1, 0}}, {{2, 1}}, {{1, 2}}}, {{{2, 0}}, {{1, 1}}}, Hues(3, {0, 2, 1})}));
    StartLevel();
    Deck& left = DeckAt(0);
    Deck& right = DeckAt(1);
    Card& leaving = CardAt(0, 1);
    Card& arriving = CardAt(1, 1);
    // Rest positions and the turn are copied before the move, because the swap gives each card the
    // other's place.
    const Engine::Vector3 leftRest = leaving.RevertPos();
    const Engine::Vector3 rightRest = arriving.RevertPos();
    const Engine::Quaternion arrivingTurn = arriving.GetTransform().Rotation();

    SwapAcross(leaving, arriving);
    // The board changes in the move: lists, decks, rest positions and completions.
    EXPECT_EQ(left.cards[1].Get(), &arriving);
    EXPECT_EQ(right.cards[1].Get(), &leaving);
    EXPECT_EQ(arriving.Deck(), &left);
    EXPECT_TRUE(Near(arriving.RevertPos(), leftRest));
    EXPECT_TRUE(Near(leaving.RevertPos(), rightRest));
    EXPECT_FALSE(arriving.IsCardUp());
    EXPECT_FALSE(leaving.IsCardUp());
    EXPECT_TRUE(left.isCompleted);
    EXPECT_TRUE(right.isCompleted);
    ASSERT_EQ(controller->completedDecks.size(), 2u);
    // Of two decks completed by one move, the deck of the first card is announced first.
    EXPECT_EQ(controller->completedDecks[0].Get(), &left);
    EXPECT_EQ(controller->completedDecks[1].Get(), &right);
    EXPECT_EQ(Settings::Current().DeckCompletedCount, 2);
    EXPECT_FALSE(controller->isSuccess) << "the third deck is still open";
    EXPECT_TRUE(controller->IsSwitchShowing()) << "the cards are still on their way";

    Land();
    EXPECT_EQ(leaving.GetTransform().Parent(), &right.GetTransform());
    const Engine::Quaternion halfTurn = Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::Up()) * arrivingTurn;
    EXPECT_LT(Engine::Quaternion::Angle(arriving.GetTransform().Rotation(), halfTurn), 0.5f) << "turned over about up";
    // Landing ends the switch, but the cards need up to another quarter of a second to reach their
    // rest positions.
    RunFor(0.25f);
    EXPECT_TRUE(AtRest(arriving));
    EXPECT_TRUE(AtRest(leaving));
}

TEST_F(DeckAnimationTest, InABonusLevelTheSwappedCardJumpsWithoutTurning) {
    Build(MakeLevel({{{{1, 0}}, {{2, 1}}}, {{{2, 0}}, {{1, 1}}}}));
    StartLevel();
    // The flag is set after the level has opened, so only the swap itself is played under it.
    ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
    Card& arriving = CardAt(1, 1);
    const Engine::Quaternion before = arriving.GetTransform().Rotation();
    SwapAcross(CardAt(0, 1), arriving);
    // The wait goes 0.1 seconds past the switch duration, so a turn during the flight would have
    // shown by now.
    RunFor(Settings::Current().switchAnimDuration + 0.1f);
    EXPECT_EQ(DeckAt(0).cards[1].Get(), &arriving);
    EXPECT_LT(Engine::Quaternion::Angle(arriving.GetTransform().Rotation(), before), 0.05f);
}

TEST_F(DeckAnimationTest, AnInsideSwapOfPositionsOneAndThreeLowersTheNewCardOneAndBringsTwoAndThreeBack) {
    // Exchanging positions 1 and 3 turns the hues 0 3 1 2 into 0 2 1 3, which is still out of
    // order. The deck therefore stays open and no completion animation disturbs the positions
    // checked below.
    Build(MakeLevel({Hues(1, {0, 3, 1, 2}), Hues(2, {0, 2, 1})}));
    StartLevel();
    Deck& deck = DeckAt(0);
    Card& first = CardAt(0, 1);
    Card& middle = CardAt(0, 2);
    Card& second = CardAt(0, 3);
    const Engine::Vector3 firstRest = first.RevertPos();
    const Engine::Vector3 secondRest = second.RevertPos();
    const float deckLine = deck.GetTransform().Position().x;

    SwapInside(first, second);
    // Seven frames are early enough that both cards are still in the air, where their sideways
    // distance from the deck line can be measured.
    Frames(7);
    const float firstSide = first.GetTransform().Position().x - deckLine;
    const float secondSide = second.GetTransform().Position().x - deckLine;
    // The product is positive only when the two sides have opposite signs, and the threshold also
    // asks for real distance: offsets of 0.4 and -0.4 give 0.16 and pass, while two cards on the
    // same side give a negative number.
    EXPECT_GT(firstSide * -secondSide, 0.1f) << "the cards arc past each other on opposite sides";

    Land();
    EXPECT_EQ(deck.cards[1].Get(), &second);
    EXPECT_EQ(deck.cards[3].Get(), &first);
    EXPECT_TRUE(Near(first.RevertPos(), secondRest));
    EXPECT_TRUE(Near(second.RevertPos(), firstRest));
    EXPECT_FALSE(first.IsCardUp());
    EXPECT_FALSE(second.IsCardUp());
    EXPECT_FALSE(deck.isCompleted) << "hues 0 2 1 3 are no gradient";
    EXPECT_TRUE(controller->completedDecks.empty());

    // Six frames after landing the card between the two positions must still be away from its
    // place; 0.35 seconds later all three must rest. Together the checks fix the order in which
    // the deck settles.
    Frames(6);
    EXPECT_FALSE(AtRest(middle)) << "the cards above wait for the new card one to settle";
    RunFor(0.35f);
    for (const Card* card : {&first, &middle, &second}) EXPECT_TRUE(AtRest(*card));
}

TEST_F(DeckAnimationTest, ACompletedTwoCardDeckGathersItsSecondCardMovesAsideAndAnUndoRestoresIt) {
    Build(MakeLevel({{{{1, 0}}, {{2, 1}}, {{1, 2}}}, {{{2, 0}}, {{1, 1}}}, Hues(3, {0, 2, 1})}));
    StartLevel();
    Deck& pair = DeckAt(1);
    const Engine::Vector3 standing = pair.GetTransform().Position();
    const Engine::GameObject& pin = *AnimationOf(pair).pin;

    SwapAcross(CardAt(0, 1), CardAt(1, 1));
    // The small margin ends the flight but leaves the gathering of the completed deck still to be
    // played.
    RunFor(Settings::Current().switchAnimDuration + 0.05f);
    ASSERT_TRUE(pair.isCompleted);
    // The open position of the second card is kept here, so that the undo can be compared with it
    // at the end.
    const Engine::Vector3 fanned = CardAt(1, 1).RevertPos();

    RunFor(1.2f);
    const Engine::Vector3 base = CardAt(1, 0).GetTransform().LocalPosition();
    const Engine::Vector3 gathered = CardAt(1, 1).GetTransform().LocalPosition();
    // Only x and z are compared: the second card must lie over the main card, and nothing is asked
    // of its height.
    EXPECT_NEAR(gathered.x, base.x, 1e-4f);
    EXPECT_NEAR(gathered.z, base.z, 1e-4f);
    EXPECT_TRUE(Near(pair.GetTransform().Position(), standing + Engine::Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(pin.GetTransform().LocalScale(), Engine::Vector3::Zero()));
    EXPECT_FALSE(AnimationOf(pair).levelEndSpreadRoutine.has_value()) << "an open deck is left, so no level end";

    // Undoing has the same two stages as a move. The completed list and the flag change inside the
    // call, while the controller reports that it is not at rest until the deck has moved back and
    // its pin has returned.
    controller->DeckUnCompleted(pair);
    EXPECT_TRUE(controller->completedDecks.size() == 1u && controller->completedDecks[0].Get() == &DeckAt(0));
    EXPECT_FALSE(pair.isCompleted) << "the board changes at once; the deck then opens up";
    EXPECT_FALSE(controller->IsAtRest());
    RunFor(0.9f);
    EXPECT_TRUE(controller->IsAtRest());
    EXPECT_TRUE(Near(pair.GetTransform().Position(), standing));
    EXPECT_TRUE(pin.ActiveSelf());
    EXPECT_TRUE(Near(pin.GetTransform().LocalScale(), Engine::Vector3::One()));
    EXPECT_NEAR(CardAt(1, 1).GetTransform().LocalPosition().x, fanned.x, 1e-4f);
    EXPECT_NEAR(CardAt(1, 1).GetTransform().LocalPosition().z, fanned.z, 1e-4f);
}

// The deck reads 0 2 1 and was never announced as completed, so the call must neither move it nor
// alter the list. A full second is run because a wrongly started animation would show only with
// time.
TEST_F(DeckAnimationTest, UnCompletingADeckThatIsNotCompleteDoesNothing) {
    Build(MakeLevel({Hues(1, {0, 2, 1})}));
    StartLevel();
    const Engine::Vector3 standing = DeckAt(0).GetTransform().Position();
    controller->DeckUnCompleted(DeckAt(0));
    RunFor(1.0f);
    EXPECT_TRUE(Near(DeckAt(0).GetTransform().Position(), standing));
    EXPECT_TRUE(controller->completedDecks.empty());
}

TEST_F(DeckAnimationTest, TheLastCompletionWinsTheLevelFansTheDeckOutOnceAndReportsTheWin) {
    // The current level is set first, so that the win can be seen as a step from 1 to 2.
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(1);
    Build(MakeLevel({Hues(1, {0, 2, 1, 3})}));
    StartLevel();
    Deck& deck = DeckAt(0);
    // Exchanging positions 1 and 2 turns 0 2 1 3 into 0 1 2 3.
    SwapInside(CardAt(0, 1), CardAt(0, 2));
    EXPECT_TRUE(controller->isSuccess) << "one deck: the move that completes it wins";
    Land();

    // Winning happens in three stages: isSuccess is set in the move, the fan-out has started 1.5
    // seconds after landing, and the win is reported within a further 1.2 seconds. The middle
    // check shows that starting the fan-out doesn't yet report it.
    RunFor(1.5f);
    ASSERT_TRUE(AnimationOf(deck).levelEndSpreadRoutine.has_value()) << "the completed animation ended the level";
    EXPECT_FALSE(states->alreadySucceeded);
    RunFor(1.2f);
    EXPECT_TRUE(states->alreadySucceeded);
    EXPECT_EQ(Main::Scripts::PlayerPrefKeys::CurrentLevel(), 2);
    for (int i = 0; i < deck.CardCount(); ++i) {
        // Card i stands i steps along z, so the main card is at 0 and card 3 at three times the
        // deck's z step.
        EXPECT_NEAR(CardAt(0, i).GetTransform().LocalPosition().z, deck.zSpreadOffset * static_cast<float>(i), 1e-4f)
            << "card " << i;
    }

    // A second fan-out request is ignored: a card moved by hand stays where it is.
    Card& top = CardAt(0, 3);
    // The fan-out would send this card to three steps along z, so finding it still at the origin
    // shows that the second request moved nothing.
    top.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    AnimationOf(deck).SpreadCards();
    RunFor(1.2f);
    EXPECT_TRUE(Near(top.GetTransform().LocalPosition(), Engine::Vector3::Zero()));
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
