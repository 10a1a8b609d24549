#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <variant>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace App {

// Where frames go: a resizable, high-DPI window or a surface in memory.
// Frames are drawn in memory and the window shows them through the
// windowing system's shared memory, with no graphics driver loaded: the
// drawing is ours, made for the processor (it draws only what changed).
// Naming a renderer in SDL_RENDER_DRIVER (opengl, ...) puts the window
// behind that driver instead, which then redraws every changed frame whole.
class Display {
    struct Key {};

public:
    // A window of the given size in window points (its pixels may be more
    // on a high-DPI screen), or an offscreen surface of that many pixels.
    [[nodiscard]] static std::variant<std::unique_ptr<Display>, std::string> Open(int width, int height, bool offscreen);

    explicit Display(Key /*key*/) {}
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return renderer; }
    // The pixels the renderer draws into when they are in memory (the
    // offscreen surface, or the window's own surface), for drawing into
    // them directly; nullptr behind a graphics driver. A window's surface
    // changes with its size: ask again every frame.
    [[nodiscard]] SDL_Surface* Canvas() const;
    [[nodiscard]] bool IsOffscreen() const noexcept { return window == nullptr; }
    // The drawable size in pixels.
    [[nodiscard]] Engine::Vector2 PixelSize() const;
    // Pixels per window point (above 1 on a high-DPI screen), for mouse positions.
    [[nodiscard]] Engine::Vector2 PixelsPerPoint() const;
    // Shows what was drawn since the last present.
    void Present();
    // Saves the current picture as a PNG; a window's picture is read back
    // from the renderer, so call this after drawing and before presenting.
    [[nodiscard]] bool SavePng(const std::string& path) const;

private:
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool windowInMemory = false;
};

} // namespace App
