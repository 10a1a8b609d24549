#pragma once

#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/runtime/FrameStats.h"
#include "app/runtime/Options.h"
#include "app/runtime/PointerTracker.h"
#include "app/runtime/ScriptPlayer.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"

#include "engine/core/FrameTime.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace Engine {
class World;
}

namespace App {

// The frame loop of the program. Each turn it feeds the window's pointer
// events to the engine, runs as many fixed 60 Hz logic steps as wall time
// asks for (offscreen: exactly one, so runs are repeatable), plays the
// script, and draws the world, but presents only when the picture changed.
class Application final : private ScriptHost {
public:
    Application(Engine::World& world, Display& display, const Options& options, std::vector<ScriptLine> script,
                std::chrono::steady_clock::time_point launched);

    // Runs to the end (window closed, script quit or over offscreen, frame
    // limit reached) and returns the exit code: 0, or 1 when a script step
    // or a screenshot failed.
    int Run();

    [[nodiscard]] const FrameStats& Stats() const noexcept { return stats; }
    // Milliseconds from launch to the first presented frame.
    [[nodiscard]] std::optional<double> FirstFrameMilliseconds() const noexcept { return firstFrame; }
    [[nodiscard]] const Rasterizer& Raster() const noexcept { return rasterizer; }

private:
    void TapWindowPoint(Engine::Vector2 windowPixel) override;
    bool TapObject(const std::string& name) override;
    bool SaveScreenshot(const std::string& path) override;
    void Quit() override;

    void PumpEvents();
    void Handle(const SDL_Event& event);
    // Screen points of a mouse position in window points.
    [[nodiscard]] Engine::Vector2 MousePoint(int x, int y) const;
    [[nodiscard]] Engine::Vector2 FingerPoint(float x, float y) const;
    // Lays the interface out for the drawable's size (it changes with the
    // window, and with the screen under a high-DPI window).
    void SyncScreenSize();
    int StepsThisTurn();
    // Builds the frame and, when it differs from what is shown, draws and
    // presents it. Returns whether it presented.
    bool Draw(bool force);
    void WaitForNextStep();
    [[nodiscard]] bool Done() const;

    Engine::World& world;
    Display& display;
    const Options& options;
    ScriptPlayer script;
    bool hasScript;
    Rasterizer rasterizer;
    FramePainter painter;
    DrawList list;
    PointerTracker fingers;
    Engine::FixedStepAccumulator accumulator;
    Engine::WallClock clock;
    FrameStats stats;
    std::chrono::steady_clock::time_point launched;
    std::optional<double> firstFrame;
    // Time this turn spent saving screenshots.
    double savingMilliseconds = 0.0;
    std::uint64_t shownDigest = 0;
    std::int64_t frames = 0;
    bool mouseDown = false;
    bool quit = false;
    bool exposed = true;
    bool failed = false;
};

} // namespace App
