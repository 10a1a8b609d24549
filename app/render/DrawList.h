#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace App {

// An 8-bit straight-alpha colour, as the rasteriser takes it.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// One corner of a triangle, in window pixels with the origin at the top left.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    Rgba8 color;
};

// A clip rectangle in window pixels (top-left origin); an empty one clips nothing.
struct ClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr bool IsNone() const { return width <= 0 && height <= 0 && x == 0 && y == 0; }
    friend constexpr bool operator==(const ClipRect&, const ClipRect&) = default;
};

// A label to draw: the text is borrowed from the scene for the frame, the
// box is in window pixels and the size is the line height in pixels.
struct TextDraw {
    const std::string* text = nullptr;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
    // The element's own scale on top of the laid-out size (punch tweens).
    float scale = 1.0f;
    float outlineWidth = 0.0f;
    Rgba8 color;
    Rgba8 outlineColor;
    Engine::HorizontalAlignment horizontal = Engine::HorizontalAlignment::Center;
    Engine::VerticalAlignment vertical = Engine::VerticalAlignment::Middle;
    bool bold = false;
};

// An axis-aligned rectangle of one colour, in window pixels: a rasteriser
// fills it in one pass, where two triangles would each be blended over the
// whole of it.
struct RectDraw {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Rgba8 color;
};

// A tile of a picture painted outside the list (the depth-buffered 3-D
// scene), copied to the window as it is. The pixels are borrowed for the
// frame; the version changes whenever the tile's pixels do, so an item
// holding an unchanged tile digests the same.
struct PictureDraw {
    // 0xAARRGGBB, row by row, the whole picture.
    const std::uint32_t* pixels = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The tile, in window pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
};

enum class DrawKind : std::uint8_t { Triangles, Text, Rect, Picture };

// One step of the frame: a run of triangles or one label, with its clip.
// Triangle runs are either wholly opaque or blended: a software rasteriser
// fills opaque ones directly but blends others through a scratch surface,
// so keeping them apart keeps big opaque shapes cheap.
struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    bool opaque = false;
    ClipRect clip;
    // Triangles: the range in the index list. Text, Rect and Picture: the
    // index of the label, rectangle or tile.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A point in a frame's lists: how much each of them held at that moment.
struct DrawMark {
    std::size_t vertices = 0;
    std::size_t indices = 0;
    std::size_t commands = 0;
    std::size_t texts = 0;
    std::size_t rects = 0;
    std::size_t pictures = 0;
};

// The part of the lists one item of the frame takes (a solid, a shadow, an
// image, a label, as its painter marked it), from one mark to the next. A
// rasteriser that keeps its picture compares items from one frame to the
// next and draws again only where they differ.
struct DrawSpan {
    DrawMark first;
    DrawMark end;
};

// Everything one frame draws, in painter's order: filled triangles with a
// colour per corner, and text labels between them. The lists keep their
// capacity between frames, so a steady frame allocates nothing.
class DrawList {
public:
    // Room from the start for the rectangles and labels of a busy screen, so that the first frame
    // that brings many of them into view (a camera sweeping over the room's labels) allocates nothing.
    DrawList() {
        rects.reserve(1024);
        texts.reserve(512);
        Clear();
    }

    // Empties the lists (keeping their capacity) and starts the first item.
    void Clear();

    // Starts the next item; what is added from now on belongs to it.
    void BeginItem();
    // Items after the backdrop, in painter's order.
    [[nodiscard]] std::size_t ItemCount() const noexcept { return itemStarts.size() - backdropItems; }
    [[nodiscard]] DrawSpan Item(std::size_t index) const;
    // A digest of what the item shows wherever it stands in the lists
    // (its clip, shapes, labels and their order): equal digests, same pixels.
    [[nodiscard]] std::uint64_t ItemDigest(std::size_t index) const;

    // Adds a corner and returns its index for AddTriangle.
    int AddVertex(Engine::Vector2 position, Rgba8 color);
    void AddTriangle(int a, int b, int c);
    // Adds a shape painted before: its corners and its triangles, whose
    // indices count from its first corner.
    void AddShape(std::span<const DrawVertex> corners, std::span<const int> triangles);
    void AddText(const TextDraw& text);
    void AddRect(const RectDraw& rect);
    void AddPicture(const PictureDraw& picture);

    // The colour the frame starts from, under everything drawn.
    void SetClearColor(Rgba8 color) noexcept {
        clearColor = color;
        Changed();
    }
    [[nodiscard]] Rgba8 ClearColor() const noexcept { return clearColor; }

    // The clip for what is added from now on. An item has one clip: a new
    // clip in the middle of an item starts the next one.
    void SetClip(ClipRect clip);
    [[nodiscard]] ClipRect Clip() const noexcept { return currentClip; }

    [[nodiscard]] const std::vector<DrawVertex>& Vertices() const noexcept { return vertices; }
    [[nodiscard]] const std::vector<int>& Indices() const noexcept { return indices; }
    [[nodiscard]] const std::vector<DrawCommand>& Commands() const noexcept { return commands; }
    [[nodiscard]] const std::vector<TextDraw>& Texts() const noexcept { return texts; }
    [[nodiscard]] const std::vector<RectDraw>& Rects() const noexcept { return rects; }
    [[nodiscard]] const std::vector<PictureDraw>& Pictures() const noexcept { return pictures; }
    [[nodiscard]] bool Empty() const noexcept { return commands.empty(); }

    // Ends the frame's backdrop (the table) and starts a new item: what is
    // drawn up to here rarely changes while cards move over it, so a
    // rasteriser may keep it as a picture and draw only the rest again.
    void MarkBackdrop();
    // Commands of the backdrop; 0 when none was marked.
    [[nodiscard]] std::size_t BackdropCommands() const noexcept { return backdrop.commands; }

    // A digest of everything the frame would show: equal digests mean the
    // same picture, so an unchanged frame need not be drawn again. It is
    // made of the backdrop's digest and the items' digests, each worked out
    // once per frame however often these are asked for.
    [[nodiscard]] std::uint64_t Digest() const;
    // The same for the backdrop alone.
    [[nodiscard]] std::uint64_t BackdropDigest() const;

private:
    [[nodiscard]] DrawMark Whole() const noexcept {
        return {vertices.size(), indices.size(), commands.size(), texts.size(), rects.size(), pictures.size()};
    }
    [[nodiscard]] std::uint64_t DigestOf(const DrawMark& extent) const;
    [[nodiscard]] std::uint64_t WorkOutItemDigest(std::size_t index) const;
    // Works out the digests the frame has not had yet.
    void WorkOutDigests() const;
    void Changed() noexcept { digestsKnown = false; }

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    std::vector<TextDraw> texts;
    std::vector<RectDraw> rects;
    std::vector<PictureDraw> pictures;
    ClipRect currentClip;
    Rgba8 clearColor{0, 0, 0, 255};
    DrawMark backdrop;
    std::vector<DrawMark> itemStarts;
    std::vector<ClipRect> itemClips;
    std::size_t backdropItems = 0;
    // The digests of the lists as they stand, while digestsKnown.
    mutable std::vector<std::uint64_t> itemDigests;
    mutable std::uint64_t backdropDigest = 0;
    mutable std::uint64_t frameDigest = 0;
    mutable bool digestsKnown = false;
};

} // namespace App
