// The ad manager and the pacing in the whole game, played headless by the
// simulator's player from the splash on.
#include "ads/RWManager.h"
#include "ads/UserJourneyReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "scenes/HuedeckGame.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A headless game with adverts as --ads says, and the analytics it sent.
class AdsInGameTest : public ::testing::Test {
protected:
    // Plays until `levels` levels have ended; false when the game got stuck.
    bool PlayLevels(Huedeck::AdSwitches switches, int levels) {
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.headless = true;
        options.adSwitches = switches;
        options.contentDirectory = TestSupport::SourceContent().string();
        game = std::make_unique<Huedeck::HuedeckGame>(options);
        Huedeck::Sim::AutoPlayer player(game->World(), Huedeck::Sim::MoveStrategy::Hint, 1);
        game->Start();
        // Generous: a level takes well under a minute of play.
        for (int frame = 0; frame < levels * 60 * 60; ++frame) {
            game->World().Step();
            player.Tick();
            if (static_cast<int>(player.Results().size()) >= levels) return true;
            bannerSeen = bannerSeen || game->World().FindObject("AdBanner") != nullptr;
        }
        return false;
    }
    // The pacing's events: journeys and interstitials (the screens' own events left out).
    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        const auto* analytics = dynamic_cast<const Engine::RecordingAnalyticsService*>(
            Engine::Services::Find<Engine::AnalyticsService>());
        if (analytics == nullptr) return names;
        for (const auto& event : analytics->Events()) {
            const bool pacing = event.name.find("journey") != std::string::npos || event.name.starts_with("inter_");
            if (event.kind == Engine::AnalyticsEventKind::Custom && pacing) names.push_back(event.name);
        }
        return names;
    }

    Engine::LogCapture log;
    std::unique_ptr<Huedeck::HuedeckGame> game;
    bool bannerSeen = false;
};

using Names = std::vector<std::string>;

TEST_F(AdsInGameTest, TwelveLevelsBringTheRatingRequestThenAnInterstitialWithTheBannerUp) {
    ASSERT_TRUE(PlayLevels(Huedeck::AdSwitches::On, 12));
    const Names names = EventNames();
    const Names expected{"001_journey_begin", "001_journey_completed", "002_journey_begin", "002_journey_completed",
                         "003_journey_begin", "inter_completed"};
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(Names(names.begin(), names.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_TRUE(log.Contains("ReviewReviewReviewReviewReviewReview")) << "journey 1 asked for the rating";
    EXPECT_TRUE(bannerSeen);
}

TEST_F(AdsInGameTest, InTestModeJourneysFollowEachOtherWithoutAdverts) {
    ASSERT_TRUE(PlayLevels(Huedeck::AdSwitches::Test, 12));
    const Names names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "inter_completed"), 0);
    // Journey numbers carry over from earlier runs in the process, so the begins are counted.
    const auto begins = std::count_if(names.begin(), names.end(),
                                      [](const std::string& name) { return name.ends_with("_journey_begin"); });
    EXPECT_GE(begins, 3);
    EXPECT_FALSE(bannerSeen);
}

TEST_F(AdsInGameTest, WithAdsOffThereIsNoBanner) {
    ASSERT_TRUE(PlayLevels(Huedeck::AdSwitches::Off, 4));
    EXPECT_FALSE(bannerSeen);
    EXPECT_FALSE(RWManager::IsAdsEnable());
}

} // namespace
