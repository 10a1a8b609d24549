#pragma once

#include "ads/RWManager.h"
#include "ads/UserJourneyReporter.h"
#include "AdsTestSupport.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ScriptedAdService.h"
#include "shell/GameManager.h"
#include "shell/GlobalSettings.h"
#include "tests/shell/TunablesTestSupport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AdsTest {

// A world for the ad manager and the pacing: a scripted ad service, a
// scripted review facility and a real-time clock that moves with the
// frames. Every class-wide value these classes touch starts fresh and is
// put back afterwards.
class PacingTest : public AnalyticsTest {
protected:
    using GlobalSettings = Main::Scripts::GlobalSettings::GlobalSettings;

    PacingTest() {
        auto adService = std::make_unique<Engine::ScriptedAdService>();
        ads = adService.get();
        Engine::Services::Set<Engine::AdService>(std::move(adService));
        auto realTime = std::make_unique<Engine::ManualRealTimeClock>();
        clock = realTime.get();
        Engine::Services::Set<Engine::RealTimeClock>(std::move(realTime));
        auto reviewService = std::make_unique<Engine::ScriptedReviewService>();
        review = reviewService.get();
        Engine::Services::Set<Engine::ReviewService>(std::move(reviewService));
    }
    ~PacingTest() override {
        Engine::Services::Remove<Engine::ReviewService>();
        Engine::Services::Remove<Engine::RealTimeClock>();
        Engine::Services::Remove<Engine::AdService>();
    }

    // Runs frames for `seconds`, the real-time clock keeping step with them.
    void Play(double seconds) {
        const int steps = static_cast<int>(seconds / Engine::FixedStep + 0.5);
        for (int i = 0; i < steps; ++i) Frame();
    }
    void Frame() {
        clock->Advance(Engine::FixedStep);
        world.Step();
    }
    // Plays until an event of this name has been sent, at most `limit`
    // seconds; the seconds it took, or nothing.
    std::optional<double> PlayUntil(const std::string& name, double limit) {
        const int steps = static_cast<int>(limit / Engine::FixedStep + 0.5);
        for (int i = 1; i <= steps; ++i) {
            Frame();
            if (Sent(name)) return i * static_cast<double>(Engine::FixedStep);
        }
        return std::nullopt;
    }

    // In a started level with this many card selections.
    static void InLevel(int level, int inputs) {
        SetCurrentLevel(level);
        GlobalSettings::Current().IsInGameStarted = true;
        GlobalSettings::Current().InputCount = inputs;
    }

    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.name);
        return names;
    }
    [[nodiscard]] bool Sent(const std::string& name) const {
        const auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    [[nodiscard]] const Engine::AnalyticsEvent* Find(const std::string& name) const {
        for (const auto& event : analytics->Events()) {
            if (event.name == name) return &event;
        }
        return nullptr;
    }
    // The "duration" of a journey's completion event.
    [[nodiscard]] double DurationOf(const std::string& name) const {
        const Engine::AnalyticsEvent* event = Find(name);
        if (event == nullptr || !event->params) return -1.0;
        return std::get<double>(event->params->at("duration"));
    }

    UserJourneyReporter& MakeReporter() {
        return world.CreateObject("UserJourneyReporter").AddComponent<UserJourneyReporter>();
    }
    RWManager& MakeAdManager(const std::string& key = "85460dcd5") {
        RWManager& manager = world.CreateObject("RWManager").AddComponent<RWManager>();
        manager.appKey = key;
        return manager;
    }
    Kiln::SceneManagement::GameManager& MakeGameManager() {
        return world.CreateObject("GameManager").AddComponent<Kiln::SceneManagement::GameManager>();
    }

    Engine::ScriptedAdService* ads;
    Engine::ManualRealTimeClock* clock;
    Engine::ScriptedReviewService* review;
    // The run of the game: it owns the journeys, the tunables and the level gate's events.
    Engine::World world;
};

} // namespace AdsTest
