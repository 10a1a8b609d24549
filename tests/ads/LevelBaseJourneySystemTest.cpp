/*
 * Checks when LevelBaseJourneySystem asks for a rating and when it shows an interstitial, with a
 * clock set by hand and a scripted ad service. Each case stamps the time, moves the clock on and
 * then tries to show an interstitial.
 */
#include "ads/LevelBaseJourneySystem.h"

#include "PacingTestSupport.h"
#include "engine/core/PreferenceStore.h"

namespace {

class LevelBaseJourneySystemTest : public AdsTest::PacingTest {
protected:
    LevelBaseJourneySystemTest() {
        MakeGameManager();
        MakeAdManager();
        Play(0.1);
        ads->interstitialReady = true;
    }
    ~LevelBaseJourneySystemTest() override { LevelBaseJourneySystem::Current().lastInterShownTime = 0; }
};

TEST_F(LevelBaseJourneySystemTest, AsksForTheRatingUntilRatedThenPacesInterstitialsByTime) {
    struct Case {
        bool rated;
        int level;
        double secondsSinceLast;
        bool shown;
        bool ratingAsked;
    };
    double start = 1700000000.0;
    // Unrated, level 2 does nothing and level 3 asks for the rating. Once rated, level 4 shows
    // nothing even after 100 s, and at level 5 exactly 60 s is too short while 60.5 s is enough.
    for (const Case c : {Case{false, 2, 100.0, false, false}, Case{false, 3, 100.0, false, true},
                         Case{true, 4, 100.0, false, false}, Case{true, 5, 60.0, false, false},
                         Case{true, 5, 60.5, true, false}}) {
        // The flag stays in the store for the rest of the loop, so the unrated cases have to come
        // first.
        if (c.rated) Engine::Preferences().SetInt("Rated", 1);
        SetCurrentLevel(c.level);
        // A whole second, so the stored millisecond is exact.
        start += 1000.0;
        clock->Set(start);
        LevelBaseJourneySystem::Current().SetTimeStamp();
        clock->Advance(c.secondsSinceLast);
        const int shownBefore = ads->InterstitialShows();
        const Engine::ReviewRequest requestBefore = review->LastRequest();
        EXPECT_EQ(LevelBaseJourneySystem::Current().TryShowInterstitial(), c.shown) << c.level << " " << c.secondsSinceLast;
        EXPECT_EQ(ads->InterstitialShows() - shownBefore, c.shown ? 1 : 0);
        Frame();
        EXPECT_EQ(review->LastRequest() != requestBefore, c.ratingAsked) << c.level;
    }
}

TEST_F(LevelBaseJourneySystemTest, SetTimeStampStoresTheCurrentMillisecond) {
    // The half second shows that the fraction is kept: 1700000000.5 s becomes 1700000000500 ms.
    clock->Set(1700000000.5);
    LevelBaseJourneySystem::Current().SetTimeStamp();
    EXPECT_EQ(LevelBaseJourneySystem::Current().lastInterShownTime, 1700000000500);
}

} // namespace
