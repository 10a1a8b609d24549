/*
 * Opens the place frames are drawn to, puts an SDL renderer on it, and answers for its size,
 * presenting and saving. The pointers tell the two kinds apart: an offscreen display has a surface
 * and no window, a windowed one the reverse. Open fills them in one by one and the destructor
 * releases those that were set, so an error return halfway leaks nothing.
 */
#include "app/sdl/Display.h"

#include <SDL.h>
#include <SDL_image.h>

namespace App {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Whether the player asked SDL for a renderer by name.
bool DriverNamed() {
    // SDL also takes this hint from the environment variable of the same purpose; an empty value
    // counts as no choice.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver != nullptr && *driver != '\0';
}
} // namespace

// A window tries up to three renderers: software, unless a driver is named; then an accelerated
// one with vsync; then software again. Only the first sets windowInMemory, so Canvas gives nullptr
// behind the other two.
std::variant<std::unique_ptr<Display>, std::string> Display::Open(int width, int height, bool offscreen) {
    auto display = std::make_unique<Display>(Key{});
    if (offscreen) {
        display->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (display->surface == nullptr) return std::string("could not make an offscreen surface: ") + SDL_GetError();
        display->renderer = SDL_CreateSoftwareRenderer(display->surface);
        if (display->renderer == nullptr) return std::string("could not make a software renderer: ") + SDL_GetError();
    } else {
        display->window = SDL_CreateWindow("Huedeck", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (display->window == nullptr) return std::string("could not open a window: ") + SDL_GetError();
        SDL_SetWindowMinimumSize(display->window, 180, 320);
        if (!DriverNamed()) {
            // Else SDL would show the window's surface through an OpenGL
            // texture, loading a driver (a software one under Xvfb, with
            // all of LLVM) only to copy pixels.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            display->renderer = SDL_CreateRenderer(display->window, -1, SDL_RENDERER_SOFTWARE);
            display->windowInMemory = display->renderer != nullptr;
        }
        if (display->renderer == nullptr) {
            display->renderer =
                SDL_CreateRenderer(display->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        // No graphics driver: the software renderer still shows the game.
        if (display->renderer == nullptr) display->renderer = SDL_CreateRenderer(display->window, -1, SDL_RENDERER_SOFTWARE);
        if (display->renderer == nullptr) return std::string("could not make a renderer: ") + SDL_GetError();
    }
    // Colours with an alpha below 255 then mix with what is beneath them instead of replacing it.
    SDL_SetRenderDrawBlendMode(display->renderer, SDL_BLENDMODE_BLEND);
    return display;
}

Display::~Display() {
    // The renderer goes first because it draws into the surface or window released after it.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (window != nullptr) SDL_DestroyWindow(window);
}

SDL_Surface* Display::Canvas() const {
    if (surface != nullptr) return surface;
    // This surface belongs to SDL and goes away with the window, so neither the caller nor the
    // destructor frees it.
    return windowInMemory ? SDL_GetWindowSurface(window) : nullptr;
}

Engine::Vector2 Display::PixelSize() const {
    int width = 0;
    int height = 0;
    // The size stays 0 by 0 if SDL cannot give one.
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Engine::Vector2 Display::PixelsPerPoint() const {
    if (window == nullptr) return {1.0f, 1.0f};
    int points = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window, &points, &pointsHigh);
    const Engine::Vector2 pixels = PixelSize();
    // A window without a size would mean dividing by zero. Otherwise 1080 pixels over 540 points
    // gives 2.
    if (points <= 0 || pointsHigh <= 0) return {1.0f, 1.0f};
    return {pixels.x / static_cast<float>(points), pixels.y / static_cast<float>(pointsHigh)};
}

void Display::Present() { SDL_RenderPresent(renderer); }

bool Display::SavePng(const std::string& path) const {
    // The software renderer draws straight into this surface, so it can be saved without a copy.
    if (surface != nullptr) return IMG_SavePNG(surface, path.c_str()) == 0;
    const Engine::Vector2 size = PixelSize();
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> copy(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    if (copy == nullptr) return false;
    // The copy's own pitch is passed because its rows may be padded, and the format matches the
    // one it was made with.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) return false;
    return IMG_SavePNG(copy.get(), path.c_str()) == 0;
}

} // namespace App
