#pragma once

#include "app/render/DrawList.h"
#include "app/sdl/TextCache.h"

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace App {

// Puts a frame's draw list on an SDL renderer: triangle runs through
// SDL_RenderGeometry, opaque ones unblended, labels from the text cache
// tinted to their colour. A label too wide for its box wraps at spaces, or
// shrinks when it is one long word. The backdrop is kept as a picture and
// drawn again only when it changes.
class Rasterizer {
public:
    explicit Rasterizer(SDL_Renderer* renderer) : renderer(renderer), texts(renderer) {}
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    void Draw(const DrawList& list);

    // How often the backdrop was drawn afresh.
    [[nodiscard]] std::uint64_t BackdropRenders() const noexcept { return backdropRenders; }

    [[nodiscard]] const TextCache& Texts() const noexcept { return texts; }

private:
    void DrawCommands(const DrawList& list, std::size_t begin, std::size_t end);
    // Brings the backdrop picture up to date; false when the renderer
    // cannot keep one (the backdrop is then drawn with the rest).
    bool PrepareBackdrop(const DrawList& list);
    void DrawLabel(const TextDraw& label);
    // The request that fits the label in its box, with the texture it gives.
    [[nodiscard]] std::pair<TextRequest, TextTexture> Fit(const TextDraw& label);

    SDL_Renderer* renderer;
    TextCache texts;
    SDL_Texture* backdrop = nullptr;
    int backdropWidth = 0;
    int backdropHeight = 0;
    std::uint64_t backdropDigest = 0;
    bool backdropCurrent = false;
    std::uint64_t backdropRenders = 0;
};

} // namespace App
