/*
 * Checks the rules of a single deck without animation: whether its cards form a gradient, which
 * card is first out of place, how cards are looked up and where AddCard puts them. Decks are built
 * by hand as lists of family and hue entries, from the bottom card up, and questioned directly. No
 * frames are run, so the answers must follow from the deck's data alone.
 */
#include "DeckTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

class DeckRulesTest : public DeckTestWorld {};

struct GradientCase {
    std::string name;
    DeckCards deck;
    bool complete;
    // A value of 0 doesn't by itself mean that the main card is wrong, since ordered decks and the
    // empty deck give 0 too. Read it together with the gradient answer.
    int firstWrong;
};

// The two answers are judged apart and can differ. A second card carrying 4/0 and 4/1 passes the
// gradient through its last entry, yet the same card is named as the first wrong one, at 1. With
// the entries the other way round the gradient fails as well.
TEST_F(DeckRulesTest, JudgesTheGradientAndFindsTheFirstCardOutOfPlace) {
    const std::vector<GradientCase> cases = {
        {"hues 0 1 2 3", Hues(4, {0, 1, 2, 3}), true, 0},
        {"hues 0 2 1 3", Hues(4, {0, 2, 1, 3}), false, 1},
        {"hues 0 1 3 2", Hues(4, {0, 1, 3, 2}), false, 2},
        {"a stranger with the right hue at 2", {{{4, 0}}, {{4, 1}}, {{7, 2}}}, false, 2},
        {"two entries of the family, last one in place", {{{4, 0}}, {{4, 0}, {4, 1}}}, true, 1},
        {"two entries, the last one out of place", {{{4, 0}}, {{4, 1}, {4, 0}}}, false, 1},
        {"a second entry of another family", {{{4, 0}}, {{4, 1}, {9, 1}}}, false, 1},
        {"a gap in the steps", Hues(2, {0, 1, 3}), false, 2},
        {"the main card alone", Hues(2, {0}), true, 0},
    };
    for (const GradientCase& example : cases) {
        const Deck& deck = MakeDeck(example.deck);
        EXPECT_EQ(deck.IsFullGradient(), example.complete) << example.name;
        EXPECT_EQ(deck.FirstWrongIndex(), example.firstWrong) << example.name;
    }
}

TEST_F(DeckRulesTest, AnEmptyDeckCountsAsComplete) {
    const Deck& deck = MakeDeck({});
    EXPECT_TRUE(deck.IsFullGradient());
    EXPECT_EQ(deck.FirstWrongIndex(), 0);
    EXPECT_EQ(deck.CardByIndex(0), nullptr);
}

TEST_F(DeckRulesTest, ACardWithoutColourIsNeverInPlace) {
    // The middle card has an empty list of entries, so both questions must cope with a card that
    // has nothing to read.
    const Deck& deck = MakeDeck({{{1, 0}}, {}, {{1, 2}}});
    EXPECT_FALSE(deck.IsFullGradient());
    EXPECT_EQ(deck.FirstWrongIndex(), 1);
}

TEST_F(DeckRulesTest, CardByIndexClampsToTheDeck) {
    const Deck& deck = MakeDeck(Hues(1, {0, 2, 1}));
    Card* bottom = deck.cards.front().Get();
    Card* top = deck.cards.back().Get();
    EXPECT_EQ(deck.CardByIndex(-1), bottom);
    EXPECT_EQ(deck.CardByIndex(-100), bottom);
    EXPECT_EQ(deck.CardByIndex(1), deck.cards[1].Get());
    // With three cards the valid positions are 0 to 2, so 3 and 10 both give the top card, just as
    // -1 and -100 give the bottom one.
    EXPECT_EQ(deck.CardByIndex(deck.CardCount()), top);
    EXPECT_EQ(deck.CardByIndex(deck.CardCount() + 7), top);
}

TEST_F(DeckRulesTest, CardByColorAndHueFindsTheLowestCardWithThatExactEntry) {
    // The entry 3/2 is on cards 1 and 2, and the lower card is returned. Card 2 also carries 1/5,
    // so family 1 and hue 2 both occur on it, but on different entries, and 1/2 finds nothing.
    const Deck& deck = MakeDeck({{{1, 0}}, {{3, 2}}, {{1, 5}, {3, 2}}, {{3, 1}}});
    EXPECT_EQ(deck.CardByColorAndHue(3, 2), deck.cards[1].Get());
    EXPECT_EQ(deck.CardByColorAndHue(1, 5), deck.cards[2].Get()) << "any entry of a card counts";
    EXPECT_EQ(deck.CardByColorAndHue(3, 1), deck.cards[3].Get());
    EXPECT_EQ(deck.CardByColorAndHue(1, 2), nullptr) << "family and hue must match on one entry";
    EXPECT_EQ(deck.CardByColorAndHue(8, 0), nullptr);
}

TEST_F(DeckRulesTest, AddCardStepsEachCardPastTheOneBelow) {
    // Both decks start empty because AddCard uses the spread offsets while placing a card; they
    // have to be set before the first card goes in.
    Deck& vertical = MakeDeck({}, {1.0f, 0.0f, 2.0f});
    vertical.xSpreadOffset = 0.2f;
    vertical.ySpreadOffset = 0.1f;
    vertical.zSpreadOffset = -0.7f;
    Deck& horizontal = MakeDeck({}, {-1.0f, 0.0f, 0.0f}, true);
    horizontal.xSpreadOffset = 0.0f;
    horizontal.ySpreadOffset = 0.08f;
    horizontal.zSpreadOffset = 0.6f;
    for (Deck* deck : {&vertical, &horizontal}) {
        for (int i = 0; i < 3; ++i) deck->AddCard(world.CreateObject("Card").AddComponent<Card>());
    }

    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(i);
        const Card& upright = *vertical.cards[static_cast<std::size_t>(i)];
        EXPECT_EQ(upright.Deck(), &vertical);
        EXPECT_EQ(upright.GetTransform().Parent(), &vertical.GetTransform());
        // For the third card, step 2, the vertical deck gives 0.4, 0.2, -1.4 and the horizontal
        // one 1.2, 0.16, 0.
        const Engine::Vector3 rest = upright.RevertPos();
        EXPECT_NEAR(rest.x, 0.2f * step, 1e-5f);
        EXPECT_NEAR(rest.y, 0.1f * step, 1e-5f);
        EXPECT_NEAR(rest.z, -0.7f * step, 1e-5f);

        const Engine::Vector3 across = horizontal.cards[static_cast<std::size_t>(i)]->RevertPos();
        EXPECT_NEAR(across.x, 0.6f * step, 1e-5f) << "a horizontal deck runs along x by its z step";
        EXPECT_NEAR(across.y, 0.08f * step, 1e-5f);
        EXPECT_NEAR(across.z, 0.0f, 1e-5f);
    }
    // Rest positions are counted from the deck, so card 0 rests at zero while its world position
    // is the deck's own.
    EXPECT_NEAR(vertical.cards[0]->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(vertical.cards[0]->GetTransform().Position().z, 2.0f, 1e-5f);
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
