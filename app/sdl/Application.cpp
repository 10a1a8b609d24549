/*
 * Drives the game from SDL: a turn takes in the window's events, runs the logic steps that are
 * due, then paints the world and presents it if the picture changed. The script is advanced after
 * a logic step and calls back into this class to tap, save a screenshot or quit. Event handlers
 * and script steps do not end the loop themselves; they set quit, which the loop tests, while
 * exposed asks for a full redraw.
 */
#include "app/sdl/Application.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace App {

namespace {
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// The world, display and options are kept by reference and must outlive this object. hasScript
// follows the option, not the step count, so a script holding only comments still counts as a
// script.
Application::Application(Engine::World& world, Display& display, const Options& options, std::vector<ScriptLine> steps,
                         std::chrono::steady_clock::time_point launched)
    : world(world),
      display(display),
      options(options),
      script(std::move(steps)),
      hasScript(options.script.has_value()),
      rasterizer(display),
      launched(launched) {}

int Application::Run() {
    SyncScreenSize();
    while (!Done()) {
        PumpEvents();
        // Repeated after the events, as one of them may have resized the window and the steps
        // below should see the new size.
        SyncScreenSize();
        const int steps = StepsThisTurn();
        const auto start = std::chrono::steady_clock::now();
        // Counted afresh each turn: a turn of 30 ms that spent 25 ms saving screenshots goes into
        // the figures as 5 ms.
        savingMilliseconds = 0.0;
        // quit is tested between steps so that a script's quit also ends a turn that still has
        // steps to catch up on.
        for (int step = 0; step < steps && !quit; ++step) {
            world.Step(Engine::FixedStep);
            ++frames;
            if (hasScript) script.Advance(Engine::FixedStep, *this);
        }
        // No time has passed for the game and the window still holds its picture, so there is
        // nothing to paint.
        if (steps == 0 && !exposed) {
            WaitForNextStep();
            continue;
        }
        const bool drawn = Draw(false);
        // Screenshots the script asked for are the run's own work, not the game's.
        if (steps > 0) stats.Add(MillisecondsSince(start) - savingMilliseconds);
        if (!drawn) {
            stats.AddSkipped();
            // An unchanged picture is not presented, so a window sleeps here instead of spinning;
            // an offscreen run goes straight on to its next step.
            if (!display.IsOffscreen()) WaitForNextStep();
            continue;
        }
        display.Present();
        if (!firstFrame) firstFrame = MillisecondsSince(launched);
    }
    if (options.screenshot && !SaveScreenshot(*options.screenshot)) {
        Engine::Log::Error("could not save the screenshot to " + *options.screenshot);
        failed = true;
    }
    world.NotifyQuit();
    for (const std::string& failure : script.Failures()) Engine::Log::Error("script " + failure);
    return failed || !script.Failures().empty() ? 1 : 0;
}

bool Application::Done() const {
    if (quit) return true;
    // A frame limit takes the place of the script's end: with a limit of 100, a script whose last
    // step ran in frame 40 leaves the run going to 100 unless it quits.
    if (options.frames) return frames >= *options.frames;
    if (!display.IsOffscreen()) return false;
    // Offscreen runs have no window to close: they end with their script,
    // or after one frame when there is nothing to play.
    return hasScript ? script.Finished() : frames >= 1;
}

int Application::StepsThisTurn() {
    if (display.IsOffscreen()) return 1;
    return accumulator.Add(clock.Lap());
}

// Paints the world into the list and rasterizes it only if its digest differs from the last one
// drawn, the window was exposed, or force is set. Presenting is left to the caller, which must do
// it when this returns true.
bool Application::Draw(bool force) {
    painter.Paint(world, list);
    const std::uint64_t digest = list.Digest();
    if (!force && !exposed && digest == shownDigest) return false;
    // An uncovered or resized window holds nothing to build on.
    if (exposed) rasterizer.Invalidate();
    rasterizer.Draw(list);
    shownDigest = digest;
    exposed = false;
    return true;
}

void Application::WaitForNextStep() {
    // The remainder is the part of a step already gathered: 0.25 leaves 0.75 of 16.67 ms, a wait
    // of 12 ms after truncation.
    const double untilStep = (1.0 - std::clamp(accumulator.Remainder(), 0.0, 1.0)) * 1000.0 / 60.0;
    // With a null event SDL leaves what woke it in the queue for PumpEvents. The floor of 1 ms
    // keeps the wait from becoming a mere poll.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(untilStep)));
}

void Application::SyncScreenSize() { world.System<Engine::Screen>().SetSize(display.PixelSize()); }

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

Engine::Vector2 Application::MousePoint(int x, int y) const {
    const Engine::Vector2 scale = display.PixelsPerPoint();
    // At 2 pixels a point, a mouse at (100, 50) is pixel (200, 100), and on a drawable 1920 high
    // it becomes screen point (200, 1820).
    const Engine::Vector2 pixel{static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
    return PointerTracker::ToScreenPoint(pixel, display.PixelSize().y);
}

Engine::Vector2 Application::FingerPoint(float x, float y) const {
    const Engine::Vector2 size = display.PixelSize();
    // SDL reports fingers as fractions of the window, so (0.5, 0.25) on 1080 by 1920 is pixel
    // (540, 480) and screen point (540, 1440).
    return PointerTracker::ToScreenPoint({x * size.x, y * size.y}, size.y);
}

void Application::Handle(const SDL_Event& event) {
    Engine::Input& input = world.System<Engine::Input>();
    switch (event.type) {
    case SDL_QUIT: quit = true; return;
    case SDL_APP_WILLENTERBACKGROUND: world.NotifyPause(true); return;
    // The graphics driver dropped its textures: the kept pictures are gone.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: exposed = true; return;
    case SDL_APP_DIDENTERFOREGROUND: world.NotifyPause(false); return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: world.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            world.NotifyPause(false);
            exposed = true;
            break;
        // Other window events, a resize among them, are taken as damage; at worst that costs one
        // redraw.
        default: exposed = true; break;
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches. Those are dropped, as the finger events
        // below already deliver the touch.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
        mouseDown = true;
        input.QueuePointerDown(MousePoint(event.button.x, event.button.y), 0);
        return;
    case SDL_MOUSEMOTION:
        if (!mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.QueuePointerMove(MousePoint(event.motion.x, event.motion.y), 0);
        return;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so the engine gets no lone mouse release.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID || !mouseDown) return;
        mouseDown = false;
        input.QueuePointerUp(MousePoint(event.button.x, event.button.y), 0);
        return;
    case SDL_FINGERDOWN:
        // A finger that finds no free id is ignored, and its moves and lift then find no id
        // either.
        if (const auto id = fingers.FingerDown(event.tfinger.fingerId)) {
            input.QueuePointerDown(FingerPoint(event.tfinger.x, event.tfinger.y), *id);
        }
        return;
    case SDL_FINGERMOTION:
        if (const auto id = fingers.FingerOf(event.tfinger.fingerId)) {
            input.QueuePointerMove(FingerPoint(event.tfinger.x, event.tfinger.y), *id);
        }
        return;
    case SDL_FINGERUP:
        if (const auto id = fingers.FingerUp(event.tfinger.fingerId)) {
            input.QueuePointerUp(FingerPoint(event.tfinger.x, event.tfinger.y), *id);
        }
        return;
    default: return;
    }
}

void Application::TapWindowPoint(Engine::Vector2 windowPixel) {
    // Script taps are already in drawable pixels, so unlike mouse positions they are only flipped,
    // not scaled.
    world.System<Engine::Input>().TapAt(PointerTracker::ToScreenPoint(windowPixel, display.PixelSize().y));
}

bool Application::TapObject(const std::string& name) {
    const Engine::GameObject* object = world.FindObject(name);
    return object != nullptr && world.System<Engine::Input>().TapObject(*object);
}

bool Application::SaveScreenshot(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    // Forced, because SDL does not promise to keep the picture after a present, so even an
    // unchanged one must be drawn again before it is read.
    Draw(true);
    const bool saved = display.SavePng(path);
    // Draw has recorded this picture as shown, so the next turn may skip it; without presenting
    // here the window could stay behind.
    if (!display.IsOffscreen()) display.Present();
    savingMilliseconds += MillisecondsSince(start);
    return saved;
}

void Application::Quit() { quit = true; }

} // namespace App
