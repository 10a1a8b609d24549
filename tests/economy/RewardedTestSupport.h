#pragma once

#include "ads/RWManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "engine/services/ScriptedAdService.h"

#include <memory>
#include <string>
#include <vector>

namespace EconomyTest {

// The ad manager as the splash scene keeps it, on a scripted ad service the
// test drives, with analytics recorded (by the test's own recording service
// when it installed one). Made on construction, so the manager outlives
// the scenes a test opens; removed with the services.
class RewardedAds {
public:
    explicit RewardedAds(Engine::World& world) {
        auto ads = std::make_unique<Engine::ScriptedAdService>();
        service = ads.get();
        Engine::Services::Set<Engine::AdService>(std::move(ads));
        analytics = dynamic_cast<Engine::RecordingAnalyticsService*>(Engine::Services::Find<Engine::AnalyticsService>());
        if (analytics == nullptr) {
            auto recording = std::make_unique<Engine::RecordingAnalyticsService>();
            analytics = recording.get();
            Engine::Services::Set<Engine::AnalyticsService>(std::move(recording));
            ownsAnalytics = true;
        }
        manager = &world.CreateObject("RWManager").AddComponent<RWManager>();
    }
    ~RewardedAds() {
        if (ownsAnalytics) Engine::Services::Remove<Engine::AnalyticsService>();
        Engine::Services::Remove<Engine::AdService>();
    }
    RewardedAds(const RewardedAds&) = delete;
    RewardedAds& operator=(const RewardedAds&) = delete;

    // The player watches the video to the end, or closes it early.
    void Finish() const { service->RewardedVideoEnded.Invoke(Engine::RewardedVideoResult::Finished); }
    void Skip() const { service->RewardedVideoEnded.Invoke(Engine::RewardedVideoResult::Skipped); }

    // The names of the custom analytics events sent so far.
    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Engine::AnalyticsEvent& event : analytics->Events()) names.push_back(event.name);
        return names;
    }
    [[nodiscard]] bool Sent(const std::string& name) const {
        for (const Engine::AnalyticsEvent& event : analytics->Events()) {
            if (event.name == name) return true;
        }
        return false;
    }

    Engine::ScriptedAdService* service = nullptr;
    Engine::RecordingAnalyticsService* analytics = nullptr;
    RWManager* manager = nullptr;

private:
    bool ownsAnalytics = false;
};

} // namespace EconomyTest
