#pragma once

#include "app/runtime/Script.h"

#include "engine/math/Vector2.h"

#include <cstddef>
#include <string>
#include <vector>

namespace App {

// What a script acts on: the running game and its window.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Taps a window pixel (top-left origin).
    virtual void TapWindowPoint(Engine::Vector2 windowPixel) = 0;
    // Taps the named object where it is seen; false when there is no such
    // object on screen.
    virtual bool TapObject(const std::string& name) = 0;
    // Saves the window as it looks now; false when the file cannot be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual void Quit() = 0;
};

// Plays a script against the game, frame by frame: waits count the game's
// unscaled seconds, and a tap lets the game handle its press and release
// (two frames) before the next step, so taps never overlap.
class ScriptPlayer {
public:
    // Frames a tap takes to go down and come up again.
    static constexpr int kTapFrames = 2;

    explicit ScriptPlayer(std::vector<ScriptLine> steps) : steps(std::move(steps)) {}

    // Called after each logic frame with its unscaled seconds: runs every
    // step that is due now.
    void Advance(double frameSeconds, ScriptHost& host);

    [[nodiscard]] bool Finished() const noexcept { return next >= steps.size(); }
    // One line per step that failed ("line N: ..."); the script goes on after a failure.
    [[nodiscard]] const std::vector<std::string>& Failures() const noexcept { return failures; }

private:
    void Run(const ScriptLine& line, ScriptHost& host);

    std::vector<ScriptLine> steps;
    std::size_t next = 0;
    double waitLeft = 0.0;
    int framesLeft = 0;
    std::vector<std::string> failures;
};

} // namespace App
