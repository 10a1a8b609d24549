#include "app/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

namespace App {

namespace {
constexpr const char* kNoDisplay = "no display to open a window on; run with --offscreen to draw without one";

// Whether a desktop session is there to show a window. Without one SDL
// would quietly fall back to drawing nowhere.
bool HasDesktop() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

bool IsHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}
} // namespace

std::variant<std::unique_ptr<SdlContext>, std::string> SdlContext::Start(bool offscreen) {
    if (!offscreen && !HasDesktop()) return std::string(kNoDisplay);
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Phones and laptops alike: touches arrive as touches, and a touch
    // must not also arrive as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Labels scaled by a pulse are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string reason = SDL_GetError();
        SDL_Quit();
        if (!offscreen) return std::string(kNoDisplay) + " (" + reason + ")";
        return "SDL could not start its offscreen video driver: " + reason;
    }
    auto context = std::make_unique<SdlContext>(Key{});
    if (!offscreen && IsHeadlessDriver()) return std::string(kNoDisplay);
    if (TTF_Init() != 0) return std::string("SDL_ttf could not start: ") + TTF_GetError();
    context->ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return std::string("SDL_image could not start: ") + IMG_GetError();
    context->image = true;
    return context;
}

SdlContext::~SdlContext() {
    if (image) IMG_Quit();
    if (ttf) TTF_Quit();
    SDL_Quit();
}

} // namespace App
