#pragma once

#include "app/render/DamageTracker.h"
#include "app/render/DrawList.h"
#include "app/sdl/PictureCopier.h"
#include "app/sdl/TextCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace App {

// Puts a frame's draw list on an SDL renderer: triangle runs through
// SDL_RenderGeometry, opaque ones unblended, labels from the text cache
// tinted to their colour. A label too wide for its box wraps at spaces, or
// shrinks when it is one long word. The backdrop is kept as a picture and
// drawn again only when it changes. On a software renderer, whose picture
// stays from one frame to the next, only the regions where the frame
// differs from the last one are drawn again.
class Rasterizer {
public:
    explicit Rasterizer(SDL_Renderer* renderer);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    void Draw(const DrawList& list);

    // How often the backdrop was drawn afresh.
    [[nodiscard]] std::uint64_t BackdropRenders() const noexcept { return backdropRenders; }
    // Frames drawn whole, and frames drawn only where they changed.
    [[nodiscard]] std::uint64_t FullFrames() const noexcept { return fullFrames; }
    [[nodiscard]] std::uint64_t PartialFrames() const noexcept { return partialFrames; }
    // Forgets what is on screen and the kept backdrop: the next frame is
    // drawn whole (after a window was uncovered, or render targets were lost).
    void Invalidate() noexcept {
        damage.Invalidate();
        backdropCurrent = false;
    }

    [[nodiscard]] const TextCache& Texts() const noexcept { return texts; }

private:
    // Draws the commands from `begin` to `end`, inside `region` when one is given.
    void DrawCommands(const DrawList& list, std::size_t begin, std::size_t end, const PixelBox* region = nullptr);
    // Draws the triangles from index `first` to `end`.
    void DrawTriangles(const DrawList& list, std::size_t first, std::size_t end);
    void DrawWhole(const DrawList& list, std::size_t first);
    void DrawRegion(const DrawList& list, std::size_t first, const PixelBox& region);
    // Brings the backdrop picture up to date; false when the renderer
    // cannot keep one (the backdrop is then drawn with the rest).
    bool PrepareBackdrop(const DrawList& list);
    // Tells the damage tracker what each item of the frame covers.
    void CollectItems(const DrawList& list);
    [[nodiscard]] PixelBox BoxOf(const DrawList& list, const DrawSpan& span);
    // Where a label's glyphs land, in window pixels.
    [[nodiscard]] PixelBox LabelBox(const TextDraw& label);
    // Where and how a label is drawn.
    struct LabelLayout {
        TextRequest request;
        TextTexture texture;
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        int outline = 0;
        // How far below the glyphs their shadow falls; 0 for none.
        float shadow = 0.0f;
    };
    [[nodiscard]] LabelLayout Lay(const TextDraw& label);
    void DrawLabel(const TextDraw& label);
    // The request that fits the label in its box, with the texture it gives.
    [[nodiscard]] std::pair<TextRequest, TextTexture> Fit(const TextDraw& label);

    SDL_Renderer* renderer;
    TextCache texts;
    PictureCopier pictures;
    SDL_Texture* backdrop = nullptr;
    int backdropWidth = 0;
    int backdropHeight = 0;
    std::uint64_t backdropDigest = 0;
    bool backdropCurrent = false;
    std::uint64_t backdropRenders = 0;
    // Whether what is drawn stays on the target between frames.
    bool keepsPicture = false;
    DamageTracker damage;
    std::vector<PixelBox> regions;
    // The frame's items: their triangles and what they cover.
    struct ItemRange {
        std::size_t firstIndex = 0;
        std::size_t endIndex = 0;
        PixelBox box;
    };
    std::vector<ItemRange> items;
    Rgba8 lastClear;
    int lastWidth = 0;
    int lastHeight = 0;
    std::uint64_t fullFrames = 0;
    std::uint64_t partialFrames = 0;
};

} // namespace App
