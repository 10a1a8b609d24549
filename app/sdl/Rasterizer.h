#pragma once

#include "app/render/DamageTracker.h"
#include "app/render/DrawList.h"
#include "app/render/PixelFill.h"
#include "app/sdl/PictureCopier.h"
#include "app/sdl/TextCache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace App {

class Display;


// Puts a frame's draw list on a display. Where the display's pixels are in
// memory (offscreen, or a window drawn without a graphics driver), triangle
// runs and rectangles are filled straight into them (PixelFill), picture
// tiles are copied into them, and labels come from the text cache through
// SDL, tinted to their colour; a label too
// wide for its box wraps at spaces, or shrinks when it is one long word.
// The backdrop is kept as a picture, drawn again only when it changes, and
// as that picture stays on the display from one frame to the next, only
// the regions where the frame differs from the last one are drawn again.
// Behind a graphics driver every frame goes whole through SDL's geometry.
class Rasterizer {
public:
    explicit Rasterizer(Display& display);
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
    // A frame into pixels in memory, drawn again only where it changed.
    void DrawInMemory(const DrawList& list, const PixelBuffer& target);
    // Forgets what is on screen when the window's size or the clear colour changed.
    void ForgetWhatChanged(const DrawList& list, const PixelBuffer& target);
    // Draws the commands from `begin` to `end` into the display's pixels,
    // inside `region`; items that do not reach into it are passed over.
    void DrawCommands(const DrawList& list, std::size_t begin, std::size_t end, const PixelBuffer& target,
                      const PixelBox& region);
    void FillTriangles(const DrawList& list, std::size_t first, std::size_t end, const PixelBuffer& target,
                       const PixelBox& clip, bool opaque) const;
    // The whole frame, or one region of it, over the backdrop (or the clear colour).
    void DrawArea(const DrawList& list, std::size_t first, const PixelBuffer& target, const PixelBox& area);
    // Brings the backdrop picture up to date; false when it holds what only
    // SDL can draw (labels), and is then drawn with the rest.
    bool PrepareBackdrop(const DrawList& list, int width, int height);
    // The backdrop's commands inside `area`, over what is there.
    void DrawBackdrop(const DrawList& list, const PixelBox& area);
    // Tells the damage tracker what each item of the frame covers.
    void CollectItems(const DrawList& list);
    [[nodiscard]] PixelBox BoxOf(const DrawList& list, const DrawSpan& span);
    // A whole frame through SDL's renderer, for a display behind a graphics driver.
    void DrawThroughRenderer(const DrawList& list);
    // The renderer's clip, set only when it changes.
    void ClipTo(const ClipRect& clip);
    // Runs what SDL has queued (labels), before drawing into its pixels again.
    void FlushRenderer();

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

    Display& display;
    SDL_Renderer* renderer;
    TextCache texts;
    // Picture tiles behind a graphics driver.
    PictureCopier pictures;
    // The backdrop's picture, in the display's pixel layout.
    std::vector<std::uint32_t> backdropPixels;
    PixelBuffer backdrop;
    std::uint64_t backdropDigest = 0;
    bool backdropCurrent = false;
    std::uint64_t backdropRenders = 0;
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
    // The clip SDL has now, when known.
    std::optional<ClipRect> rendererClip;
    bool rendererQueued = false;
    std::uint64_t fullFrames = 0;
    std::uint64_t partialFrames = 0;
};

} // namespace App
