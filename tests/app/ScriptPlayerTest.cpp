/*
 * Runs short scripts through ParseScript and ScriptPlayer and compares what the player asked of
 * its host with an expected log. The player is advanced once per simulated frame, and
 * RecordingHost puts the frame number before each entry, so the tests fix both the order of the
 * steps and the frame they fall in. Two special names make the host report a failure.
 */
#include "app/runtime/ScriptPlayer.h"

#include "engine/core/FrameTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
namespace {

// Records what the script did, frame by frame.
class RecordingHost final : public ScriptHost {
public:
    void TapWindowPoint(Engine::Vector2 point) override { log.push_back(At() + "tap " + Number(point.x) + " " + Number(point.y)); }
    bool TapObject(const std::string& name) override {
        log.push_back(At() + "tap-object " + name);
        return name != "Missing";
    }
    bool SaveScreenshot(const std::string& path) override {
        log.push_back(At() + "screenshot " + path);
        return path != "/unwritable.png";
    }
    void Quit() override { log.push_back(At() + "quit"); }

    // Set from outside by the loop that advances the player; the host does not count frames
    // itself.
    int frame = 0;
    std::vector<std::string> log;

private:
    [[nodiscard]] std::string At() const { return std::to_string(frame) + ": "; }
    static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }
};

// Frames are numbered from 1, and the player goes on being advanced after its last step until
// `frames` is reached. Failures are copied out only if the caller passes a vector.
std::vector<std::string> Play(const std::string& text, int frames, std::vector<std::string>* failures = nullptr) {
    const ParsedScript script = ParseScript(text);
    EXPECT_TRUE(script.Ok()) << script.error;
    ScriptPlayer player(script.steps);
    RecordingHost host;
    for (host.frame = 1; host.frame <= frames; ++host.frame) player.Advance(Engine::FixedStep, host);
    if (failures != nullptr) *failures = player.Failures();
    return host.log;
}

TEST(ScriptPlayer, WaitsCountFramesOfGameTimeFromTheFrameTheyStart) {
    // At 60 frames a second, 0.5 s is 30 frames counted from frame 1, which gives 31, and one more
    // second is 60 frames, which gives 91.
    EXPECT_EQ(Play("wait 0.5\nscreenshot a.png\nwait 1\nscreenshot b.png", 200),
              (std::vector<std::string>{"31: screenshot a.png", "91: screenshot b.png"}));
}

TEST(ScriptPlayer, StepsWithoutWaitsRunInTheSameFrame) {
    EXPECT_EQ(Play("screenshot a.png\nwait 0\nscreenshot b.png", 5),
              (std::vector<std::string>{"1: screenshot a.png", "1: screenshot b.png"}));
}

TEST(ScriptPlayer, ATapIsDeliveredBeforeTheNextStep) {
    // The press lands in the next frame and the release in the one after.
    EXPECT_EQ(Play("tap 10 20\ntap 30 40\ntap-object Card\nscreenshot c.png", 20),
              (std::vector<std::string>{"1: tap 10 20", "3: tap 30 40", "5: tap-object Card", "7: screenshot c.png"}));
}

TEST(ScriptPlayer, FailuresAreReportedAndTheScriptGoesOn) {
    std::vector<std::string> failures;
    const auto log = Play("tap-object Missing\nscreenshot /unwritable.png\nscreenshot ok.png", 5, &failures);
    EXPECT_EQ(log, (std::vector<std::string>{"1: tap-object Missing", "1: screenshot /unwritable.png", "1: screenshot ok.png"}));
    // Lines are counted from 1, and a failed step takes no extra frame.
    EXPECT_EQ(failures, (std::vector<std::string>{"line 1: no object named \"Missing\" on screen",
                                                  "line 2: could not save a screenshot to /unwritable.png"}));
}

TEST(ScriptPlayer, QuitEndsTheScript) {
    const ParsedScript script = ParseScript("wait 0.1\nquit\nscreenshot never.png");
    ScriptPlayer player(script.steps);
    RecordingHost host;
    // The wait of 0.1 s is six frames, so quit falls in frame 7. The loop goes on to frame 20,
    // which gives the screenshot after it time to show up in the log if the script did not stop.
    for (host.frame = 1; host.frame <= 20; ++host.frame) player.Advance(Engine::FixedStep, host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"7: quit"}));
    EXPECT_TRUE(player.Finished());
}

} // namespace
} // namespace App
