#pragma once

#include "app/render/DrawList.h"
#include "app/sdl/TextCache.h"

struct SDL_Renderer;

namespace App {

// Puts a frame's draw list on an SDL renderer: triangle runs through
// SDL_RenderGeometry with their colours blended, labels from the text
// cache tinted to their colour. A label too wide for its box wraps at
// spaces, or shrinks when it is one long word.
class Rasterizer {
public:
    explicit Rasterizer(SDL_Renderer* renderer) : renderer(renderer), texts(renderer) {}

    void Draw(const DrawList& list);

    [[nodiscard]] const TextCache& Texts() const noexcept { return texts; }

private:
    void DrawLabel(const TextDraw& label);
    // The request that fits the label in its box, with the texture it gives.
    [[nodiscard]] std::pair<TextRequest, TextTexture> Fit(const TextDraw& label);

    SDL_Renderer* renderer;
    TextCache texts;
};

} // namespace App
