/*
 * Runs a pulse, a continuous vibration and a stop through LogVibration and checks the log line
 * that stands in for each on a desktop.
 */
#include "engine/core/Log.h"
#include "engine/services/LogVibration.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LogVibration, TellsTheDeveloperWhatAPhoneWouldHavePlayed) {
    LogCapture capture;
    LogVibration vibration;
    vibration.Pulse(PulseType::RigidImpact);
    vibration.StartContinuous(0.5f, 0.25f, 1.5f);
    vibration.Stop();

    // An assertion, not an expectation: with fewer entries the indexing below would read past the
    // end.
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].text, "Vibration pulse: RigidImpact");
    EXPECT_EQ(capture.Entries()[1].text, "Vibration continuous: intensity 0.50, sharpness 0.25, 1.50 s");
    EXPECT_EQ(capture.Entries()[2].text, "Vibration stopped");
    EXPECT_EQ(vibration.Platform(), VibrationPlatform::Desktop);
}

} // namespace
} // namespace Engine
