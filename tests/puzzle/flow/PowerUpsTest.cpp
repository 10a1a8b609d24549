/*
 * Checks the undo, hint and skip buttons in the running scene: when they unlock, what they cost,
 * when a video stands in for coins, and what they do to the board. Tests save the locks, money and
 * energy first, then Open builds the scene and starts the level, and presses go through the input
 * system. The ads member stands in for the ad service, so a test decides whether a video finishes
 * or is skipped, and also collects the analytics names. Several level builders supply boards for
 * one situation each.
 */
#include "tests/economy/RewardedTestSupport.h"
#include "tests/puzzle/flow/GameSceneTest.h"
#include "tests/support/RecordingPreferenceStore.h"

#include "economy/GameEconomy.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "puzzle/HelpButton.h"
#include "puzzle/HintHelper.h"
#include "puzzle/PowerUpPriceList.h"
#include "puzzle/SkipButton.h"
#include "puzzle/UndoButton.h"
#include "rewards/SuccessPanelHandler.h"
#include "shell/ItemPrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Kiln::Economy::GameEconomy;
using UserInterface::HelpButton;
using UserInterface::UndoButton;

// The level with moves to spare: 40, and three stars down to 30 left.
LevelData Roomy(LevelData level) {
    // The level is taken by value, so the counts are changed on a copy and the caller's level
    // keeps its own.
    level.maxStarCount = 40;
    level.threeStarCount = 30;
    level.twoStarCount = 20;
    level.oneStarCount = 10;
    return level;
}

// Two decks, each with its position-1 card in the other deck: the hint is
// that pair, and swapping the top cards is a wrong move that undo takes back.
LevelData TwoDeckLevel() { return Roomy(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}}})); }

// The game scene from level 3 on, with both power-ups unlocked unless a
// test locks them, and the ad manager on a scripted ad service.
class PowerUpsTest : public GameSceneTest {
protected:
    // Loads as many copies of the level as its number, so that the current level has an entry.
    // Money, locks and ad settings belong before this call, because it builds the scene and starts
    // play.
    void Open(int level = 3) {
        PlayerPrefKeys::SetCurrentLevel(level);
        Load(std::vector<LevelData>(static_cast<std::size_t>(level), TwoDeckLevel()));
        TapToStart();
    }
    // Called ahead of Open, so the saved flags are in place when the buttons read them.
    static void Unlocked() {
        PlayerPrefKeys::SetIsUndoLocked(0);
        PlayerPrefKeys::SetIsHelpLocked(0);
    }

    [[nodiscard]] UndoButton& Undo() const { return Find<UndoButton>(); }
    // Looked up by object name. During the first level's tutorial there is no such object, so this
    // must not be called there: it would dereference null.
    [[nodiscard]] HelpButton& Hint() const { return *world.FindObject("HintButton")->GetComponent<HelpButton>(); }
    [[nodiscard]] HintHelper& Hints() const { return Find<HintHelper>(); }
    [[nodiscard]] static bool Pressable(const UserInterface::PowerUpButton& button) { return button.btn->Interactable(); }
    // Checks that the tap was delivered, not that the button acted on it, so it also serves for
    // pressing a button that is not pressable. The three frames let the press take effect.
    void Press(const char* name) {
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(*world.FindObject(name))) << name;
        Frames(3);
    }
    // A move that puts no card on its place, then the frames it takes to land.
    void WrongMove() { Swap(CardAt(0, 2), CardAt(1, 2)); }
    [[nodiscard]] bool Sent(const std::string& name) const { return ads.Sent(name); }

    // As a member of the derived class it is built after the base's world, which it takes, and
    // destroyed before it.
    EconomyTest::RewardedAds ads{world};
};

TEST(PowerUpPrices, TheSeventhAndEveryLaterPurchaseCostsTheLastPrice) {
    const std::vector<int> expected = {60, 100, 140, 190, 250, 300, 400, 400, 400};
    // With the two lists equal, the loop below covers both buttons by checking one.
    ASSERT_EQ(Economy::PowerUpPriceList::UndoButtonPrices, Economy::PowerUpPriceList::HelpButtonPrices);
    const auto& prices = Economy::PowerUpPriceList::UndoButtonPrices;
    for (std::size_t count = 0; count < expected.size(); ++count) {
        // Counts past the end are held at the last index, so purchases eight and nine cost the
        // same 400 as the seventh.
        EXPECT_EQ(prices[std::min(count, prices.size() - 1)], expected[count]) << count;
    }
}

TEST_F(PowerUpsTest, EachUndoTakesBackTheLastMoveAtAPriceThatClimbsAndThenHolds) {
    Unlocked();
    // The eight purchases below add up to 1840, so the money never falls short and the button
    // keeps asking for coins instead of a video.
    GameEconomy::AdjustPlayerMoney(5000);
    Open();
    const std::vector<int> prices = {60, 100, 140, 190, 250, 300, 400, 400};
    int spent = 0;
    for (const int price : prices) {
        // The top cards lie in their own decks, so swapping them places nothing. The undo at the
        // end of each round puts them back, which makes the next round's move wrong again.
        WrongMove();
        ASSERT_EQ(Invoker().MoveCount(), 1);
        EXPECT_EQ(Undo().priceTMP->GetText(), std::to_string(price));
        Press("UndoButton");
        spent += price;
        // The coins are gone as soon as the press is handled, while the cards still need the wait
        // below to travel back.
        EXPECT_EQ(GameEconomy::PlayerMoney(), 5000 - spent);
        world.RunFor(1.5f);
        EXPECT_EQ(Invoker().MoveCount(), 0);
        EXPECT_EQ(Invoker().Counter(), 0);
        EXPECT_TRUE(AtRest(CardAt(0, 2)) && AtRest(CardAt(1, 2)));
    }
    // Reading the price pulls the count back onto the last price, so the seventh and eighth report 7.
    EXPECT_EQ(Undo().clickCount, 6);
    // The event name uses the purchase number, capped like the price, which is why no eighth name
    // appears.
    EXPECT_TRUE(Sent("Undo_Level-7_Coin"));
    EXPECT_FALSE(Sent("Undo_Level-8_Coin"));
}

TEST_F(PowerUpsTest, AnUndoWaitsForAMoveAndKeepsCardsStillWhileTheMovePlaysBackward) {
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    Open();
    world.RunFor(0.2f);
    // Nothing to take back yet: a press only shakes the button.
    EXPECT_FALSE(Pressable(Undo()));
    Press("UndoButton");
    EXPECT_EQ(GameEconomy::PlayerMoney(), 500);

    WrongMove();
    EXPECT_TRUE(Pressable(Undo()));
    Press("UndoButton");
    // The undo holds card input and its own button until the move has played back, so a second
    // press cannot start another undo on top of it.
    EXPECT_FALSE(Input().CanHaveInput());
    EXPECT_FALSE(Pressable(Undo()));
    world.RunFor(1.5f);
    EXPECT_TRUE(Input().CanHaveInput());
    // The history is empty again, so the button waits for the next move.
    EXPECT_FALSE(Pressable(Undo()));
}

TEST_F(PowerUpsTest, AnUndoBoughtWithMoneyAddsOneEnergy) {
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    // One below the limit: the first undo raises the energy to 70 and the second leaves it there.
    GameEconomy::SetCurrentEnergy(69);
    Open();
    WrongMove();
    Press("UndoButton");
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
    world.RunFor(1.5f);
    WrongMove();
    Press("UndoButton");
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
}

// The price and the energy it buys are one write, so a kill cannot split them.
TEST_F(PowerUpsTest, ThePriceOfAnUndoAndItsEnergyLandTogether) {
    // Installed before anything is saved, so that the flags, money and energy below go into the
    // store that records the writes.
    TestSupport::RecordingPreferenceStore& store = TestSupport::InstallRecordingStore();
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    GameEconomy::SetCurrentEnergy(69);
    Open();
    WrongMove();
    // Drops what the setup and the move have written, so that only the purchase is judged.
    store.ForgetBatches();
    Press("UndoButton");
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
    EXPECT_TRUE(store.LandedTogether({"PlayerMoney", "CurrentEnergy"}));
}

TEST_F(PowerUpsTest, ALockedUndoUnlocksAfterTheFirstMoveAndItsFirstUseIsFree) {
    GameEconomy::AdjustPlayerMoney(500);
    // Unlocked is left out here, so the undo starts locked, and level 2 is one where a first move
    // opens it.
    Open(2);
    EXPECT_TRUE(Undo().isLocked);
    EXPECT_TRUE(Undo().lockOverlay->ActiveSelf());
    EXPECT_FALSE(Undo().coinPanel->ActiveSelf());
    WrongMove();
    world.RunFor(0.8f);
    EXPECT_FALSE(Undo().isLocked);
    EXPECT_TRUE(Undo().isFree);
    EXPECT_FALSE(Undo().lockOverlay->ActiveSelf());
    EXPECT_EQ(PlayerPrefKeys::IsUndoLocked(), 0);

    Press("UndoButton");
    EXPECT_EQ(GameEconomy::PlayerMoney(), 500);
    EXPECT_TRUE(Sent("Undo_Level-Ftue_Coin"));
    EXPECT_FALSE(Undo().isFree);
    // A free use does not count as a purchase, so the next undo still costs the first price.
    EXPECT_EQ(Undo().priceTMP->GetText(), "60");
    world.RunFor(1.5f);
    EXPECT_EQ(Invoker().MoveCount(), 0);
    EXPECT_TRUE(Undo().coinPanel->ActiveSelf());
}

TEST_F(PowerUpsTest, OnTheFirstLevelTheUndoStaysLocked) {
    Open(1);
    WrongMove();
    // Longer than the 0.8 seconds in which level 2 unlocks the button, so the lock is not merely
    // late to open.
    world.RunFor(1.0f);
    EXPECT_TRUE(Undo().isLocked);
    EXPECT_EQ(PlayerPrefKeys::IsUndoLocked(), 1);
}

TEST_F(PowerUpsTest, DuringTheFirstLevelsTutorialNeitherButtonShows) {
    PlayerPrefKeys::SetIsFTUE(1);
    PlayerPrefKeys::SetCurrentLevel(1);
    Load(TwoDeckLevel());
    EXPECT_EQ(world.FindObject("UndoButton"), nullptr);
    EXPECT_EQ(world.FindObject("HintButton"), nullptr);
}

TEST_F(PowerUpsTest, WithoutThePriceTheUndoIsOfferedForAVideoThatGrantsItWithAnEnergy) {
    Unlocked();
    // One coin short of the first price of 60, which is enough to turn the offer into a video.
    GameEconomy::AdjustPlayerMoney(59);
    GameEconomy::SetCurrentEnergy(60);
    ads.service->videoAvailable = true;
    Open();
    WrongMove();
    EXPECT_TRUE(Undo().rwPanel->ActiveSelf());
    EXPECT_FALSE(Undo().coinPanel->ActiveSelf());

    Press("UndoButton");
    EXPECT_EQ(ads.service->VideoShows(), 1);
    EXPECT_TRUE(Undo().IsVideoPending());
    // A skipped video grants nothing: the move stays in the history and the button is free for
    // another try.
    ads.Skip();
    Frames(2);
    EXPECT_TRUE(Pressable(Undo()));
    EXPECT_EQ(Invoker().MoveCount(), 1);

    Press("UndoButton");
    ads.Finish();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 61);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 59);
    world.RunFor(1.5f);
    EXPECT_EQ(Invoker().MoveCount(), 0);
    // The skipped video counts as well as the finished one: two presses give 2, and the event is
    // named for the second use.
    EXPECT_EQ(Undo().rwClickCount, 2);
    EXPECT_TRUE(Sent("Undo_Level-2_RW"));
}

TEST_F(PowerUpsTest, EachButtonActsOnlyOnItsOwnVideo) {
    Unlocked();
    ads.service->videoAvailable = true;
    Open();
    WrongMove();
    Press("UndoButton");
    // Sends a success carrying the hint's name while the undo waits for its own video. The undo
    // must stay pending, and the hint must not show for a video it did not ask for.
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "HELP", false);
    Frames(2);
    EXPECT_EQ(Invoker().MoveCount(), 1);
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_TRUE(Undo().IsVideoPending());

    ads.Finish();
    world.RunFor(1.5f);
    EXPECT_EQ(Invoker().MoveCount(), 0);
    EXPECT_FALSE(Hints().IsShowing());
}

TEST_F(PowerUpsTest, TheHintLightsUpItsPairUntilTheNextTapOnACard) {
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    Open();
    // Remembered before the hint recolours the card, to tell afterwards that it was lit and later
    // restored.
    const Engine::Color wrongColor = CardAt(0, 1).renderer->GetMaterial().GetColor();
    Press("HintButton");
    EXPECT_EQ(GameEconomy::PlayerMoney(), 440);
    ASSERT_TRUE(Hints().IsShowing());
    // Both decks go wrong at position 1 and the tie goes to deck 0. The card in the wrong place is
    // listed first, then the card that belongs there.
    EXPECT_EQ(Hints().ShownCards()[0].Get(), &CardAt(0, 1));
    EXPECT_EQ(Hints().ShownCards()[1].Get(), &CardAt(1, 1));
    EXPECT_FALSE(Pressable(Hint()));
    world.RunFor(0.3f);
    EXPECT_NE(CardAt(0, 1).renderer->GetMaterial().GetColor(), wrongColor);

    // This tap does two things: it ends the hint and lifts the card, so the next tap on the
    // partner completes the swap.
    Tap(CardAt(0, 1));
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_EQ(CardAt(0, 1).renderer->GetMaterial().GetColor(), wrongColor);
    // The hinted move wins the level.
    Tap(CardAt(1, 1));
    world.RunFor(3.0f);
    EXPECT_TRUE(Decks().isSuccess);
    EXPECT_FALSE(Pressable(Hint()));
}

TEST_F(PowerUpsTest, ARewardedHintCountsAsAVideoUseAndLeavesThePrice) {
    Unlocked();
    // With debug ads on, the reward arrives within the frames of the press, so no video has to be
    // finished by the test.
    RWManager::SetIsDebugAdsEnable(true);
    Open();
    Press("HintButton");
    EXPECT_TRUE(Hints().IsShowing());
    EXPECT_EQ(Hint().rwClickCount, 1);
    EXPECT_EQ(Hint().clickCount, 0);
    EXPECT_EQ(Hint().priceTMP->GetText(), "60");
    EXPECT_TRUE(Sent("Help_Level-1_RW"));
}

TEST_F(PowerUpsTest, TheHintUnlocksWhenTheLevelStartsFromLevelThreeOn) {
    // The locks are left as they are. Unlike the undo, the hint needs no first move: starting
    // level 3 is enough, and the first use is free.
    Open(3);
    world.RunFor(1.0f);
    EXPECT_FALSE(Hint().isLocked);
    EXPECT_TRUE(Hint().isFree);
    Press("HintButton");
    EXPECT_TRUE(Hints().IsShowing());
    EXPECT_TRUE(Sent("Help_Level-Ftue_Coin"));
}

TEST_F(PowerUpsTest, TheHintChoosesTheLowestFirstWrongPositionAndTheEarlierDeckOnATie) {
    PlayerPrefKeys::SetCurrentLevel(1);
    // Deck 1's first wrong position (1) is below deck 0's (2).
    Load(MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{0, 2}}, {{1, 1}}}}));
    // GiveHint is static and works from the decks alone, so the level need not be started.
    const std::optional<HintHelper::Hint> hint = HintHelper::GiveHint(Decks());
    ASSERT_TRUE(hint.has_value());
    // Both cards come from deck 1: position 1 holds step 2 of family 0, and the wanted step 1 of
    // family 1 lies just above it.
    EXPECT_EQ(hint->wrongCard, &CardAt(1, 1));
    EXPECT_EQ(hint->rightCard, &CardAt(1, 2));
}

TEST_F(PowerUpsTest, WithoutACardThatBelongsThereThereIsNoHint) {
    PlayerPrefKeys::SetCurrentLevel(1);
    // Both decks are wrong at position 1 and the tie goes to deck 0, whose family 0, step 1 does
    // not exist. The search does not go on to deck 1, although the card it needs lies in deck 0.
    Load(MakeLevel({{{{0, 0}}, {{1, 1}}}, {{{1, 0}}, {{1, 2}}}}));
    EXPECT_FALSE(HintHelper::GiveHint(Decks()).has_value());
}

TEST_F(PowerUpsTest, TheSkipShowsWhenTheLevelStartsAndSkipsForAVideo) {
    RWManager::SetIsDebugAdsEnable(true);
    PlayerPrefKeys::SetCurrentLevel(3);
    Load(std::vector<LevelData>(3, TwoDeckLevel()));
    // The SkipButton object is there from the start; it is its child that stays inactive until the
    // level begins.
    EXPECT_FALSE(world.FindObject("SkipButton")->GetTransform().Find("Button")->GetGameObject().ActiveSelf());
    TapToStart();
    Press("SkipButton");
    EXPECT_TRUE(DeckAt(0).IsFullGradient());
    EXPECT_TRUE(Sent("skip_level"));
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 4);
    world.RunFor(1.6f);
    EXPECT_TRUE(Find<UserInterface::SuccessPanelHandler>().isAlreadySucceed);
    EXPECT_EQ(Find<UserInterface::SuccessPanelHandler>()._starCount, 0);
}

TEST_F(PowerUpsTest, AFailedSkipVideoLeavesTheLevelAndFreesTheButton) {
    ads.service->videoAvailable = true;
    PlayerPrefKeys::SetCurrentLevel(3);
    Load(std::vector<LevelData>(3, TwoDeckLevel()));
    TapToStart();
    Press("SkipButton");
    EXPECT_FALSE(Screen().SkipButton()->btn->Interactable()) << "held while the video plays";
    // Ends the video without a reward, which must give the button back and leave the deck state
    // and the saved level alone.
    ads.Skip();
    Frames(2);
    EXPECT_FALSE(Decks().isSuccess);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 3);
    EXPECT_TRUE(Screen().SkipButton()->btn->Interactable());
}

TEST_F(PowerUpsTest, TheSkipNeverShowsOnTheFirstLevel) {
    Open(1);
    EXPECT_FALSE(world.FindObject("SkipButton")->GetTransform().Find("Button")->GetGameObject().ActiveSelf());
}

// Three decks where swapping the position-1 cards of the first two completes
// only the first deck, so the level goes on while that deck closes.
LevelData OneDeckClosesLevel() {
    // After that swap deck 0 holds steps 0, 1 and 2 of its family, while decks 1 and 2 still have
    // each other's top card.
    return Roomy(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{2, 2}}}, {{{2, 0}}, {{2, 1}}, {{1, 2}}}}));
}

TEST_F(PowerUpsTest, AFinishedSkipVideoSkipsARegularLevelOnceAndReportsOneSkip) {
    ads.service->videoAvailable = true;
    Open(3);
    // The free skip belongs to bonus levels.
    EXPECT_EQ(world.FindObject("FreeSkipButton"), nullptr);
    Press("SkipButton");
    ads.Finish();
    // Runs on past the skip, so that a second report or a second level advance would show in the
    // checks below.
    world.RunFor(2.0f);
    const std::vector<std::string> names = ads.EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "skip_level"), 1);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 4);
}

TEST_F(PowerUpsTest, AnUndoPressedTheFrameItBecomesPressableAfterADeckClosesPutsEveryCardBackOnItsSlot) {
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    PlayerPrefKeys::SetCurrentLevel(3);
    Load(std::vector<LevelData>(3, OneDeckClosesLevel()));
    TapToStart();
    // Keeps the card's address along with its rest position, because the end check wants the very
    // same card back on the slot, not just one in the right place.
    struct Slot {
        const Card* card;
        Engine::Vector3 rest;
    };
    std::vector<std::vector<Slot>> slots;
    std::vector<Engine::Vector3> deckPlaces;
    // Taken before the first tap, as the positions change once cards trade places and a deck
    // closes.
    for (int d = 0; d < 3; ++d) {
        deckPlaces.push_back(DeckAt(d).GetTransform().Position());
        slots.emplace_back();
        for (int i = 0; i < 3; ++i) slots.back().push_back({&CardAt(d, i), CardAt(d, i).RevertPos()});
    }
    Tap(CardAt(0, 1));
    world.RunFor(0.3f);
    Tap(CardAt(1, 1));
    // Steps one frame at a time to catch the first moment the button can be pressed. The cap of
    // 600 frames makes a button that stays blocked fail the assertion below instead of looping
    // forever.
    int frames = 0;
    while (!Pressable(Undo()) && frames++ < 600) world.Step();
    ASSERT_TRUE(Pressable(Undo()));
    ASSERT_TRUE(DeckAt(0).isCompleted);
    Press("UndoButton");
    world.RunFor(4.0f);

    // The undo has to reopen the deck as well as move the cards; a deck still marked completed
    // would refuse taps on its cards.
    EXPECT_FALSE(DeckAt(0).isCompleted);
    for (int d = 0; d < 3; ++d) {
        EXPECT_TRUE(Near(DeckAt(d).GetTransform().Position(), deckPlaces[static_cast<std::size_t>(d)])) << "deck " << d;
        for (int i = 0; i < 3; ++i) {
            const Slot& slot = slots[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
            EXPECT_EQ(&CardAt(d, i), slot.card) << "deck " << d << " slot " << i;
            EXPECT_TRUE(Near(CardAt(d, i).RevertPos(), slot.rest)) << "deck " << d << " slot " << i;
            EXPECT_TRUE(AtRest(CardAt(d, i))) << "deck " << d << " slot " << i;
        }
    }
}

// A first deck shorter than the others: once it is complete, one switch of
// the two top cards of the longer decks wins.
LevelData ShortFirstDeckLevel() {
    // Swapping deck 0's top card with deck 1's completes deck 0 and leaves family 2, step 3 on
    // deck 1, while family 1, step 3 lies on deck 2.
    return Roomy(MakeLevel(
        {{{{0, 0}}, {{2, 3}}}, {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{0, 1}}}, {{{2, 0}}, {{2, 1}}, {{2, 2}}, {{1, 3}}}}));
}

TEST_F(PowerUpsTest, OneMoveBeforeTheWinTheHintOffersThatMove) {
    Unlocked();
    GameEconomy::AdjustPlayerMoney(500);
    PlayerPrefKeys::SetCurrentLevel(3);
    Load(std::vector<LevelData>(3, ShortFirstDeckLevel()));
    TapToStart();
    Swap(CardAt(0, 1), CardAt(1, 3));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    ASSERT_FALSE(Decks().isSuccess);
    EXPECT_TRUE(Pressable(Hint()));
    Press("HintButton");
    ASSERT_TRUE(Hints().IsShowing());
    // Deck 0 is complete with just two cards and must be passed over. Decks 1 and 2 are both wrong
    // at position 3, so the earlier one names the wrong card and deck 2 holds the one it needs.
    EXPECT_EQ(Hints().ShownCards()[0].Get(), &CardAt(1, 3));
    EXPECT_EQ(Hints().ShownCards()[1].Get(), &CardAt(2, 3));
}

TEST_F(PowerUpsTest, InABonusLevelTheFreeSkipSkipsWithoutAVideo) {
    // Saved before Open, because the free skip is part of the scene only when a bonus level is
    // loaded.
    ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
    Open(6);
    Press("FreeSkipButton");
    EXPECT_EQ(ads.service->VideoShows(), 0);
    EXPECT_TRUE(DeckAt(0).IsFullGradient());
    EXPECT_FALSE(ProgressionMap::ItemPrefKeys::BonusLevelReady());
}

TEST_F(PowerUpsTest, ASkipPressedWithNoVideoLoadedAsksForNoneWhileItsSpinnerTurns) {
    // Counts ad results of any kind, so a failure reported at once for the missing video would be
    // noticed too.
    int results = 0;
    const Engine::Subscription counted =
        ads.manager->OnRewardedAdResultCallback.Subscribe([&results](RWCallback, const std::string&, bool) { ++results; });
    Open(3);
    // Each step of the lookup is guarded, so a missing spinner ends in the failed assertion below
    // instead of a null dereference.
    const Engine::GameObject* spinner = world.FindObject("SkipButton")->GetTransform().Find("Button")->Find("Spinner")
                                            ? &world.FindObject("SkipButton")->GetTransform().Find("Button")->Find("Spinner")->GetGameObject()
                                            : nullptr;
    Press("SkipButton");
    world.RunFor(1.0f);
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(Decks().isSuccess);
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->ActiveInHierarchy());
    // The angle is read twice, half a second apart, since being active alone would not show that
    // the spinner turns.
    const float before = spinner->GetTransform().LocalEulerAngles().z;
    world.RunFor(0.5f);
    EXPECT_NE(spinner->GetTransform().LocalEulerAngles().z, before);
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
