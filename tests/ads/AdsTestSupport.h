/*
 * Installs an in-memory preference store and a recording analytics service before the test body
 * runs, so a test can read back what the code under test stored or sent. Other fixtures derive
 * from it and add their own services.
 */
#pragma once

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace AdsTest {

// A fresh store and a recording analytics service installed for the game,
// removed when the test ends.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        auto service = std::make_unique<Engine::RecordingAnalyticsService>();
        // Taken before the move, which leaves the local pointer empty. Ownership goes to the
        // service registry, so this pointer holds only until the destructor removes the service.
        analytics = service.get();
        Engine::Services::Set<Engine::AnalyticsService>(std::move(service));
    }
    ~AnalyticsTest() override {
        Engine::Services::Remove<Engine::AnalyticsService>();
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    static void SetCurrentLevel(int level) { Main::Scripts::PlayerPrefKeys::SetCurrentLevel(level); }

    Engine::RecordingAnalyticsService* analytics;
};

} // namespace AdsTest
