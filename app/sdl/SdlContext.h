#pragma once

#include <memory>
#include <string>
#include <variant>

namespace App {

// SDL with its video system, SDL_ttf and SDL_image's PNG support, from
// Start until the context is destroyed.
class SdlContext {
    // Only Start makes a context.
    struct Key {};

public:
    explicit SdlContext(Key /*key*/) {}

    // Starts SDL for a window, or for SDL's offscreen video driver. Fails
    // with a one-line reason (no display, a missing library part).
    [[nodiscard]] static std::variant<std::unique_ptr<SdlContext>, std::string> Start(bool offscreen);

    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    bool ttf = false;
    bool image = false;
};

} // namespace App
