/*
 * Plays parsed steps against a host, one call a frame. A call first counts down the running tap or
 * wait, then runs steps until one of them sets a new delay, so steps without a delay share a
 * frame. Failures are collected and play goes on.
 */
#include "app/runtime/ScriptPlayer.h"

#include <type_traits>

namespace App {

namespace {
// Half a frame of slack so that a wait of whole frames is not stretched by
// rounding of the frame length.
constexpr double kSlackSeconds = 0.5 / 60.0;
} // namespace

void ScriptPlayer::Advance(double frameSeconds, ScriptHost& host) {
    if (framesLeft > 0) --framesLeft;
    if (waitLeft > 0.0) waitLeft -= frameSeconds;
    // At 60 frames a second "wait 0.05" is over after three frames, even if rounding leaves a
    // sliver above zero.
    while (!Finished() && framesLeft == 0 && waitLeft <= kSlackSeconds) {
        waitLeft = 0.0;
        Run(steps[next++], host);
    }
}

void ScriptPlayer::Run(const ScriptLine& line, ScriptHost& host) {
    const auto fail = [&](const std::string& what) { failures.push_back("line " + std::to_string(line.line) + ": " + what); };
    std::visit(
        [&](const auto& step) {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, WaitStep>) {
                waitLeft = step.seconds;
            } else if constexpr (std::is_same_v<Step, TapStep>) {
                host.TapWindowPoint({step.x, step.y});
                // The countdown comes before the steps, so after a tap in frame 10 the next step
                // runs in frame 12.
                framesLeft = kTapFrames;
            } else if constexpr (std::is_same_v<Step, TapObjectStep>) {
                if (host.TapObject(step.name)) {
                    framesLeft = kTapFrames;
                } else {
                    fail("no object named \"" + step.name + "\" on screen");
                }
            } else if constexpr (std::is_same_v<Step, ScreenshotStep>) {
                if (!host.SaveScreenshot(step.path)) fail("could not save a screenshot to " + step.path);
            } else {
                host.Quit();
                // Skips the remaining steps, which makes Finished true and ends the loop in
                // Advance.
                next = steps.size();
            }
        },
        line.step);
}

} // namespace App
