/*
 * Steps the puzzle world frame by frame and measures where cards stand while they lift, slide
 * aside, wobble and are dealt. Heights and offsets are taken from a card's rest position, so the
 * checks hold wherever it lies in the deck. Frames last a sixtieth of a second, and a lift or a
 * slide takes 12 of them. A lower card needs two such motions in turn, which is why many waits are
 * multiples of six or slightly more.
 */
#include "PuzzleTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Engine::PulseType;

class CardMotionTest : public PuzzleTestWorld {
protected:
    // Deck 0 holds four cards, deck 1 two; both laid out and ready.
    void SetUp() override {
        Build(MakeLevel({Hues(1, {0, 2, 1, 3}), Hues(2, {0, 1})}));
        StartLevel();
        // Pulses from the start of the level would otherwise be counted with those of the test.
        vibration->Clear();
    }

    // The height above the rest position: 0 when the card lies in its deck, 0.5 when it is fully
    // lifted.
    [[nodiscard]] float LiftOf(const Card& card) const {
        return card.GetTransform().LocalPosition().y - card.RevertPos().y;
    }
    // Where a card of deck 0 stands once it has slid aside.
    [[nodiscard]] Engine::Vector3 SlidAside(const Card& card) const {
        const Deck& deck = DeckAt(0);
        return card.RevertPos() + Engine::Vector3{deck.xSpreadOffset, 0.0f, deck.zSpreadOffset};
    }
};

TEST_F(CardMotionTest, SelectingTheTopCardLiftsItAtOnceAndLinearly) {
    Card& top = CardAt(0, 3);
    top.Select(true);
    EXPECT_TRUE(top.IsCardUp());
    EXPECT_EQ(Pulses(PulseType::Selection), 1);

    Frames(6);
    EXPECT_NEAR(LiftOf(top), 0.25f, 0.01f) << "halfway after 0.1 s";
    // Sixteen frames have passed, four more than the lift needs, so the card must have stopped at
    // 0.5.
    Frames(10);
    EXPECT_NEAR(LiftOf(top), 0.5f, 1e-4f);
    EXPECT_NEAR(top.GetTransform().LocalPosition().z, top.RevertPos().z, 1e-5f) << "only the height changes";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest(CardAt(0, i))) << "no card below moves for the top card";
}

TEST_F(CardMotionTest, SelectingALowerCardOpensTheDeckFirstAndLiftsItAfterwards) {
    Card& chosen = CardAt(0, 1);
    chosen.Select(true);

    Frames(6);
    EXPECT_NEAR(LiftOf(chosen), 0.0f, 1e-5f) << "the chosen card waits for the deck to open";
    // Only cards 2 and 3 lie above the chosen one. Six of the slide's 12 frames are over, so they
    // are half a spread offset from rest.
    for (int i = 2; i < 4; ++i) {
        const Card& above = CardAt(0, i);
        EXPECT_NEAR(above.GetTransform().LocalPosition().z, above.RevertPos().z + 0.5f * DeckAt(0).zSpreadOffset, 0.01f);
    }

    Frames(6);
    EXPECT_NEAR(LiftOf(chosen), 0.0f, 1e-5f) << "still resting in the frame the slide ends";
    for (int i = 2; i < 4; ++i) EXPECT_TRUE(Near(CardAt(0, i).GetTransform().LocalPosition(), SlidAside(CardAt(0, i))));

    // The lift takes 12 of these 14 frames, since it begins only after the slide has ended.
    Frames(14);
    EXPECT_NEAR(LiftOf(chosen), 0.5f, 1e-4f);
    EXPECT_TRUE(AtRest(CardAt(0, 0)));
}

TEST_F(CardMotionTest, ALowerCardLoweredWhileTheDeckOpensNeverLifts) {
    Card& chosen = CardAt(0, 2);
    chosen.Select(true);
    // Five frames end inside the 12-frame slide, so the lift is still waiting when the card is
    // lowered.
    Frames(5);
    chosen.Deselect(true);

    // The highest point over the whole run is kept, because a short hop would not show in the
    // final position.
    float highest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        world.Step();
        highest = std::max(highest, LiftOf(chosen));
    }
    EXPECT_NEAR(highest, 0.0f, 1e-5f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(AtRest(CardAt(0, i))) << "card " << i;
}

TEST_F(CardMotionTest, DeselectingALowerCardBringsItBackBeforeTheCardsAboveIt) {
    Card& chosen = CardAt(0, 1);
    chosen.Select(true);
    // Thirty frames cover the slide and the lift, 24 together, so the card is fully up before it
    // is lowered.
    RunFor(0.5f);
    vibration->Clear();

    chosen.Deselect(true);
    EXPECT_FALSE(chosen.IsCardUp());
    EXPECT_EQ(Pulses(PulseType::SoftImpact), 1) << "the haptic comes at once, not when the card lands";

    Frames(6);
    EXPECT_NEAR(LiftOf(chosen), 0.25f, 0.01f);
    EXPECT_TRUE(Near(CardAt(0, 3).GetTransform().LocalPosition(), SlidAside(CardAt(0, 3)))) << "the cards above wait";

    // Eighteen frames in, the chosen card has been down for about six, and the cards above are
    // partway through their own 12-frame return.
    Frames(12);
    EXPECT_TRUE(AtRest(chosen));
    EXPECT_FALSE(AtRest(CardAt(0, 3)));
    EXPECT_FALSE(Near(CardAt(0, 3).GetTransform().LocalPosition(), SlidAside(CardAt(0, 3))))
        << "they come back once the chosen card is down";

    Frames(12);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(AtRest(CardAt(0, i))) << "card " << i;
}

TEST_F(CardMotionTest, ANewMotionStartsFromTheEndOfTheOneStillRunning) {
    Card& top = CardAt(0, 3);
    top.Select(true);
    // A linear lift has reached 3/12 of 0.5 by now, or 0.125, so the jump to 0.5 below is easy to
    // see.
    Frames(3);
    ASSERT_LT(LiftOf(top), 0.4f);

    top.Deselect(true);
    EXPECT_NEAR(LiftOf(top), 0.5f, 1e-4f) << "the lift jumps to its end first";
    Frames(1);
    // One frame of a 12-frame return takes off 0.5 / 12, about 0.042, which leaves roughly 0.458.
    EXPECT_NEAR(LiftOf(top), 0.5f - 0.5f / 12.0f, 0.01f) << "and the return starts from there";
    Frames(12);
    EXPECT_TRUE(AtRest(top));
}

TEST_F(CardMotionTest, TheMainCardWobblesAndComesToRestAsItWas) {
    Card& main = CardAt(1, 0);
    const Engine::Vector3 startPosition = main.GetTransform().LocalPosition();
    const Engine::Quaternion startRotation = main.GetTransform().LocalRotation();
    main.PlayMainCardAnimation();
    EXPECT_EQ(Pulses(PulseType::Failure), 1);

    float widestShift = 0.0f;
    float widestTurn = 0.0f;
    // The widest shift and turn are gathered over 18 frames, or 0.3 s, by which time the wobble
    // has to be over. Sampling once a frame can miss the exact peak, hence the loose tolerances
    // below.
    for (int frame = 0; frame < 18; ++frame) {
        world.Step();
        widestShift = std::max(widestShift, std::fabs(main.GetTransform().LocalPosition().x - startPosition.x));
        widestTurn = std::max(widestTurn, Engine::Quaternion::Angle(startRotation, main.GetTransform().LocalRotation()));
    }
    EXPECT_NEAR(widestShift, 0.1f, 0.02f);
    EXPECT_NEAR(widestTurn, 7.5f, 1.0f);
    EXPECT_FALSE(main.IsCardUp());
    EXPECT_TRUE(Near(main.GetTransform().LocalPosition(), startPosition, 1e-4f));
    EXPECT_LT(Engine::Quaternion::Angle(startRotation, main.GetTransform().LocalRotation()), 0.05f);
}

TEST_F(CardMotionTest, SlidingAsideOnAHorizontalDeckTakesHalfATurnedStep) {
    Deck& deck = DeckAt(0);
    deck.isHorizontal = true;
    // The two offsets differ so that swapping them shows. The card moves by half of z along x, 0.6
    // / 2 = 0.3, and by minus half of x along z, -0.2 / 2 = -0.1.
    deck.xSpreadOffset = 0.2f;
    deck.zSpreadOffset = 0.6f;
    Card& card = CardAt(0, 2);
    const Engine::Vector3 from = card.GetTransform().LocalPosition();
    card.SlideDown();
    RunFor(0.25f);
    EXPECT_TRUE(Near(card.GetTransform().LocalPosition(), from + Engine::Vector3{0.3f, 0.0f, -0.1f}));
}

TEST_F(CardMotionTest, StagingTurnsTheCardFaceDownAtTheDeckFootAndMoveToRevertPosLaysItOut) {
    Card& card = CardAt(0, 2);
    const Engine::Vector3 rest = card.RevertPos();
    card.SetTransformForAnimation();
    EXPECT_TRUE(Near(card.GetTransform().LocalPosition(), {0.0f, -rest.y, 0.0f}));
    EXPECT_LT(Engine::Quaternion::Angle(card.GetTransform().LocalRotation(), Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f)),
              0.01f);

    card.MoveToRevertPos();
    RunFor(0.35f);
    // The move lays out x and z only. The height stays at the negated value that staging gave it.
    EXPECT_TRUE(Near(card.GetTransform().LocalPosition(), {rest.x, -rest.y, rest.z}));
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
