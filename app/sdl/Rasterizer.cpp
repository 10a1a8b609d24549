/*
 * Draws a frame either straight into the display's memory or through SDL's renderer, chosen anew
 * for each frame by whether BufferOf can give a buffer. In memory, the backdrop picture is settled
 * first, then the items' digests and boxes go to the damage tracker, and the regions it returns
 * are redrawn one by one over backdrop or clear colour. Labels go through SDL's queue even then,
 * so the queue has to be flushed before pixels are written directly. Measuring and drawing a label
 * share one layout, which keeps the damage boxes true to what is drawn.
 */
#include "app/sdl/Rasterizer.h"

#include "app/sdl/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

namespace App {

namespace {
static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

// A box may be this much narrower than its text before the text is refitted.
constexpr float kOverflowSlack = 1.04f;
// Lettering at least this tall, in pixels, casts a shadow.
constexpr float kShadowedTextSize = 26.0f;

// Places something of the given size in the room: 0 at the start, 1 in the middle, anything else
// at the end. With start 10, room 100 and size 40 that gives 10, 40 or 70. Something larger than
// the room hangs over both sides equally when centred.
float AlignedStart(float start, float room, float size, int alignment) {
    if (alignment == 0) return start;
    if (alignment == 1) return start + (room - size) * 0.5f;
    return start + room - size;
}

// The display's pixels as a buffer to fill, when they are 32-bit xRGB in
// memory that needs no locking.
std::optional<PixelBuffer> BufferOf(SDL_Surface* surface) {
    // No buffer sends the whole frame through the renderer instead.
    if (surface == nullptr || SDL_MUSTLOCK(surface)) return std::nullopt;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return std::nullopt;
    // SDL counts the pitch in bytes, the buffer counts its stride in pixels of four bytes.
    return PixelBuffer{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

// A command's clip as pixels, inside the window.
PixelBox BoxOfClip(const ClipRect& clip, const PixelBox& window) {
    if (clip.IsNone()) return window;
    return window.Intersection({clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
}

// Boxes hold their far corner, exclusive, while clips hold a size: a box from 10 to 15 becomes a
// clip 5 wide.
ClipRect ClipOfBox(const PixelBox& box) { return {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}; }

// Copies the part of a picture's tile inside `clip` into the pixels.
void CopyTile(const PictureDraw& tile, const PixelBuffer& target, const PixelBox& clip) {
    // The buffer type wants a writable pointer, but the picture is only handed over as the source
    // of the copy. Rows follow each other without padding, so the stride is the picture's width.
    const PixelBuffer picture{const_cast<std::uint32_t*>(tile.pixels), tile.pictureWidth, tile.pictureWidth, tile.pictureHeight};
    const PixelBox area = PixelBox{tile.x, tile.y, tile.x + tile.width, tile.y + tile.height}.Intersection(clip);
    PixelFill::Copy(picture, target, area);
}
} // namespace

Rasterizer::Rasterizer(Display& target)
    : display(target), renderer(target.Renderer()), texts(renderer), pictures(renderer) {
    // Reserved once, so that filling the list during a frame need not allocate while it stays
    // within this size.
    regions.reserve(DamageTracker::kMaxMarks + 2);
}

void Rasterizer::Draw(const DrawList& list) {
    // Someone else may have set SDL's clip since the last frame.
    rendererClip.reset();
    const std::optional<PixelBuffer> target = BufferOf(display.Canvas());
    if (target) {
        DrawInMemory(list, *target);
    } else {
        DrawThroughRenderer(list);
    }
    texts.EndFrame();
}

void Rasterizer::DrawInMemory(const DrawList& list, const PixelBuffer& target) {
    // Must come before the tracker is asked for changes below: pixels kept from another size or
    // clear colour are no base for a partial frame.
    ForgetWhatChanged(list, target);
    const std::uint64_t backdropsBefore = backdropRenders;
    const bool hasBackdrop = list.BackdropCommands() > 0 && PrepareBackdrop(list, target.width, target.height);
    // A backdrop drawn with the rest is in no item, so no item tells where it changed.
    if (list.BackdropCommands() > 0 && !hasBackdrop) damage.Invalidate();
    // The count moves only when PrepareBackdrop repainted its picture. The new ground may differ
    // anywhere, also where no item changed, so the whole frame is due.
    if (backdropRenders != backdropsBefore) damage.Invalidate();
    // The first command not already contained in the backdrop picture. At 0 every command is
    // drawn, and DrawArea starts from the clear colour.
    const std::size_t first = hasBackdrop ? list.BackdropCommands() : 0;

    CollectItems(list);
    // The regions are the tracker's answer and are only used when it says yes; otherwise the whole
    // window is one area.
    if (damage.Changes(target.Bounds(), regions)) {
        for (const PixelBox& region : regions) DrawArea(list, first, target, region);
        ++partialFrames;
    } else {
        DrawArea(list, first, target, target.Bounds());
        ++fullFrames;
    }
    // Labels still waiting belong to this frame, so they have to reach the pixels before the
    // tracker is told that it is shown. SDL is left without a clip.
    FlushRenderer();
    ClipTo(ClipRect{});
    damage.Shown();
}

void Rasterizer::ForgetWhatChanged(const DrawList& list, const PixelBuffer& target) {
    const Rgba8 clear = list.ClearColor();
    // The last size starts at zero, so the first frame with a real size is drawn whole.
    if (target.width != lastWidth || target.height != lastHeight || !(clear == lastClear)) damage.Invalidate();
    lastWidth = target.width;
    lastHeight = target.height;
    lastClear = clear;
}

void Rasterizer::DrawArea(const DrawList& list, std::size_t first, const PixelBuffer& target, const PixelBox& area) {
    // Labels queued for an earlier region have to land before this region's ground is laid; run
    // later, they would be painted over newer pixels.
    FlushRenderer();
    if (first > 0) {
        PixelFill::Copy(backdrop, target, area);
    } else {
        PixelFill::Clear(target, area, list.ClearColor());
    }
    DrawCommands(list, first, list.Commands().size(), target, area);
}

void Rasterizer::CollectItems(const DrawList& list) {
    damage.BeginFrame();
    items.clear();
    for (std::size_t i = 0; i < list.ItemCount(); ++i) {
        const DrawSpan span = list.Item(i);
        const PixelBox box = BoxOf(list, span);
        damage.Add(list.ItemDigest(i), box);
        // Each box is used twice: the tracker finds the changed regions with it, and DrawCommands
        // uses it to pass over items outside them. The index range ties the item to its triangles.
        items.push_back({span.first.indices, span.end.indices, box});
    }
}

// Unites everything the item draws into one box that must never be too small, since whatever lies
// outside it would be left stale on a partial frame. The limits start inside out, so the first
// point sets all four, and they stay that way when the item has no shapes.
PixelBox Rasterizer::BoxOf(const DrawList& list, const DrawSpan& span) {
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
    const auto include = [&](float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    };
    for (std::size_t i = span.first.vertices; i < span.end.vertices; ++i) include(list.Vertices()[i].x, list.Vertices()[i].y);
    for (std::size_t i = span.first.rects; i < span.end.rects; ++i) {
        const RectDraw& rect = list.Rects()[i];
        include(rect.x, rect.y);
        include(rect.x + rect.width, rect.y + rect.height);
    }
    // A tile covers whole pixels: inset, so that the margin below gives its edges back.
    for (std::size_t i = span.first.pictures; i < span.end.pictures; ++i) {
        const PictureDraw& tile = list.Pictures()[i];
        // A tile at x 10, 5 wide, puts in 11 and 13; the margin below turns these into 10 and 15,
        // exactly its pixels.
        include(static_cast<float>(tile.x) + 1.0f, static_cast<float>(tile.y) + 1.0f);
        include(static_cast<float>(tile.x + tile.width) - 2.0f, static_cast<float>(tile.y + tile.height) - 2.0f);
    }
    PixelBox box;
    // A pixel of margin around what the fills cover.
    if (x1 >= x0) {
        // The far edges are exclusive: shapes from 10.2 to 20.6 give a box from 9 to 23, with 22
        // as the last pixel inside.
        box = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
               static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
    }
    // Labels join after the margin because LabelBox adds its own. Measuring one asks the text
    // cache for its texture, so this step can already cost text rendering.
    for (std::size_t i = span.first.texts; i < span.end.texts; ++i) box = box.Union(LabelBox(list.Texts()[i]));
    return box;
}

bool Rasterizer::PrepareBackdrop(const DrawList& list, int width, int height) {
    const auto& commands = list.Commands();
    const auto end = commands.begin() + static_cast<std::ptrdiff_t>(list.BackdropCommands());
    if (std::any_of(commands.begin(), end, [](const DrawCommand& command) { return command.kind == DrawKind::Text; })) {
        return false;
    }
    if (width != backdrop.width || height != backdrop.height) {
        backdropPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        // Assigning may move the pixels, so the buffer is pointed at them again whenever the size
        // changes.
        backdrop = {backdropPixels.data(), width, width, height};
        backdropCurrent = false;
    }
    const std::uint64_t digest = list.BackdropDigest();
    // Both have to hold: the digest alone says nothing after a resize or an Invalidate, which
    // clear the flag.
    if (backdropCurrent && digest == backdropDigest) return true;
    PixelFill::Clear(backdrop, backdrop.Bounds(), list.ClearColor());
    DrawBackdrop(list, backdrop.Bounds());
    backdropDigest = digest;
    backdropCurrent = true;
    ++backdropRenders;
    return true;
}

void Rasterizer::DrawBackdrop(const DrawList& list, const PixelBox& area) {
    for (std::size_t at = 0; at < list.BackdropCommands(); ++at) {
        const DrawCommand& command = list.Commands()[at];
        const PixelBox clip = BoxOfClip(command.clip, backdrop.Bounds()).Intersection(area);
        // A command clipped away entirely is skipped before its kind matters.
        if (clip.Empty()) continue;
        if (command.kind == DrawKind::Rect) {
            PixelFill::Rect(backdrop, clip, list.Rects()[command.first], command.opaque);
        } else if (command.kind == DrawKind::Picture) {
            CopyTile(list.Pictures()[command.first], backdrop, clip);
        } else {
            // What is left is taken as a triangle run; labels cannot get here, because
            // PrepareBackdrop turns such a backdrop away first.
            FillTriangles(list, command.first, command.first + command.count, backdrop, clip, command.opaque);
        }
    }
}

void Rasterizer::DrawCommands(const DrawList& list, std::size_t begin, std::size_t end, const PixelBuffer& target,
                              const PixelBox& region) {
    // Decides whether triangle runs are filled complete or item by item.
    const bool whole = region == target.Bounds();
    // Items in index order, met by the triangle runs in index order too.
    std::size_t item = 0;
    for (std::size_t at = begin; at < end; ++at) {
        const DrawCommand& command = list.Commands()[at];
        const PixelBox clip = BoxOfClip(command.clip, target.Bounds()).Intersection(region);
        if (clip.Empty()) continue;
        if (command.kind == DrawKind::Text) {
            const TextDraw& label = list.Texts()[command.first];
            // Queueing a label that misses the clip would only force a flush before the next fill.
            if (LabelBox(label).Intersection(clip).Empty()) continue;
            ClipTo(ClipOfBox(clip));
            DrawLabel(label);
            rendererQueued = true;
            continue;
        }
        // Fills write to the pixels at once while labels wait in SDL's queue. Flushing first keeps
        // the list's order, so a panel drawn after a label covers it.
        FlushRenderer();
        if (command.kind == DrawKind::Rect) {
            PixelFill::Rect(target, clip, list.Rects()[command.first], command.opaque);
            continue;
        }
        if (command.kind == DrawKind::Picture) {
            CopyTile(list.Pictures()[command.first], target, clip);
            continue;
        }
        const std::size_t runEnd = command.first + command.count;
        // A complete run also takes in triangles that no item holds, such as those of a backdrop
        // drawn with the rest.
        if (whole) {
            FillTriangles(list, command.first, runEnd, target, clip, command.opaque);
            continue;
        }
        // Inside a region only the items that reach into it.
        while (item < items.size() && items[item].endIndex <= command.first) ++item;
        // The search goes on with its own counter, because an item that reaches past this run is
        // needed again for the next. The outer one only moves forward, which relies on both runs
        // and items being in ascending order.
        for (std::size_t i = item; i < items.size() && items[i].firstIndex < runEnd; ++i) {
            if (items[i].box.Intersection(clip).Empty()) continue;
            // An item and a run may overlap only in part: item 30 to 90 and run 60 to 120 share
            // the indices 60 to 90.
            const std::size_t from = std::max<std::size_t>(items[i].firstIndex, command.first);
            const std::size_t to = std::min(items[i].endIndex, runEnd);
            FillTriangles(list, from, to, target, clip, command.opaque);
        }
    }
}

void Rasterizer::FillTriangles(const DrawList& list, std::size_t first, std::size_t end, const PixelBuffer& target,
                               const PixelBox& clip, bool opaque) const {
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const std::size_t last = std::min(end, indices.size());
    // Only complete triangles are filled, and never past the index list: from 0 to 8 this draws
    // those at 0 and 3 and leaves out the last two indices.
    for (std::size_t i = first; i + 3 <= last; i += 3) {
        PixelFill::Triangle(target, clip, vertices[static_cast<std::size_t>(indices[i])],
                            vertices[static_cast<std::size_t>(indices[i + 1])],
                            vertices[static_cast<std::size_t>(indices[i + 2])], opaque);
    }
}

void Rasterizer::DrawThroughRenderer(const DrawList& list) {
    const Rgba8 clear = list.ClearColor();
    ClipTo(ClipRect{});
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    const auto& vertices = list.Vertices();
    for (const DrawCommand& command : list.Commands()) {
        ClipTo(command.clip.IsNone() ? ClipRect{} : command.clip);
        if (command.kind == DrawKind::Text) {
            DrawLabel(list.Texts()[command.first]);
            continue;
        }
        if (command.kind == DrawKind::Picture) {
            // No region is needed, as the command's clip is already set on the renderer.
            pictures.Draw(list.Pictures()[command.first], nullptr);
            continue;
        }
        SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (command.kind == DrawKind::Rect) {
            const RectDraw& rect = list.Rects()[command.first];
            SDL_SetRenderDrawColor(renderer, rect.color.r, rect.color.g, rect.color.b, rect.color.a);
            const SDL_FRect area{rect.x, rect.y, rect.width, rect.height};
            SDL_RenderFillRectF(renderer, &area);
            continue;
        }
        // Taking the front of an empty vertex list would be undefined.
        if (command.count == 0 || vertices.empty()) continue;
        // Positions and colours are read from the same array, one whole vertex apart, so y has to
        // follow x directly in DrawVertex. The indices count from the start of the full vertex
        // list, which is why all of it is passed for each run.
        SDL_RenderGeometryRaw(renderer, nullptr, &vertices.front().x, sizeof(DrawVertex),
                              reinterpret_cast<const SDL_Color*>(&vertices.front().color), sizeof(DrawVertex), nullptr, 0,
                              static_cast<int>(vertices.size()), list.Indices().data() + command.first,
                              static_cast<int>(command.count), sizeof(int));
    }
    ClipTo(ClipRect{});
    // Nothing is kept behind a graphics driver: every frame is drawn whole.
    damage.Invalidate();
    ++fullFrames;
}

void Rasterizer::ClipTo(const ClipRect& clip) {
    // When the clip is unknown, as at the start of each frame, it is set in any case.
    if (rendererClip && *rendererClip == clip) return;
    rendererClip = clip;
    if (clip.IsNone()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void Rasterizer::FlushRenderer() {
    if (!rendererQueued) return;
    SDL_RenderFlush(renderer);
    rendererQueued = false;
}

// Tries the label at its own size first and refits only what overflows: wrapping at spaces or
// shrinking a single word for the width, then shrinking wrapped text for the height. All of this
// happens in the texture's pixels, before the label's scale.
std::pair<TextRequest, TextTexture> Rasterizer::Fit(const TextDraw& label) {
    const std::string_view text = *label.text;
    // Keeps the divisions below finite for a scale of zero.
    const float scale = std::max(label.scale, 1e-3f);
    // A box 200 wide at scale 2 has room for a texture 100 wide.
    const int boxWidth = std::max(1, static_cast<int>(label.width / scale));
    const int boxHeight = std::max(1, static_cast<int>(label.height / scale));
    TextRequest request{text, {std::max(1, static_cast<int>(std::lround(label.lineHeight))), 0, 0, label.horizontal, label.bold}};
    TextStyle& style = request.style;
    // Text with line breaks of its own is wrapped from the start and so passes over the width
    // check below.
    if (text.find('\n') != std::string_view::npos) style.wrapWidth = boxWidth;
    TextTexture texture = texts.Get(request);
    // With a box 100 wide, a texture of 103 is left alone and one of 105 is refitted.
    if (style.wrapWidth == 0 && texture.width > boxWidth * kOverflowSlack) {
        if (text.find(' ') != std::string_view::npos) {
            style.wrapWidth = boxWidth;
        } else {
            // Size 20 with a texture 160 wide in a box of 100 becomes 12; it never goes below 4.
            style.pixelSize = std::max(4, static_cast<int>(style.pixelSize * boxWidth / static_cast<float>(texture.width)));
        }
        texture = texts.Get(request);
    }
    if (style.wrapWidth > 0 && texture.height > boxHeight * kOverflowSlack) {
        // Wrapped lines too tall for the box: a smaller size wraps into fewer, shorter lines.
        const float shrink = std::sqrt(static_cast<float>(boxHeight) / static_cast<float>(texture.height));
        style.pixelSize = std::max(4, static_cast<int>(style.pixelSize * shrink));
        texture = texts.Get(request);
    }
    // The request is returned in its final form so that DrawLabel can ask for an outline of the
    // same size and wrapping.
    return {request, texture};
}

Rasterizer::LabelLayout Rasterizer::Lay(const TextDraw& label) {
    LabelLayout layout;
    std::tie(layout.request, layout.texture) = Fit(label);
    const float scale = label.scale;
    layout.width = static_cast<float>(layout.texture.width) * scale;
    layout.height = static_cast<float>(layout.texture.height) * scale;
    layout.x = AlignedStart(label.left, label.width, layout.width, static_cast<int>(label.horizontal));
    layout.y = AlignedStart(label.top, label.height, layout.height, static_cast<int>(label.vertical));
    const int outline = static_cast<int>(std::lround(label.outlineWidth));
    // An outline that rounds to less than one pixel, or whose colour is fully transparent, counts
    // as none, which leaves the label open to a shadow.
    layout.outline = outline >= 1 && label.outlineColor.a > 0 ? outline : 0;
    // Big light lettering gets a soft drop shadow to stand off busy ground;
    // outlined lettering has its outline for that.
    const float size = label.lineHeight * scale;
    // The weights add up to 256, so white gives 255. Pure yellow comes to 236 and counts as light,
    // pure blue to 18 and does not.
    const int luminance = (54 * label.color.r + 183 * label.color.g + 19 * label.color.b) / 256;
    if (layout.outline == 0 && size >= kShadowedTextSize && luminance > 150) {
        // A twentieth of the size in whole pixels, at least one: lettering 40 tall drops its
        // shadow by 2.
        layout.shadow = std::max(1.0f, std::round(size * 0.05f));
    }
    return layout;
}

PixelBox Rasterizer::LabelBox(const TextDraw& label) {
    const LabelLayout layout = Lay(label);
    // Without a texture nothing is drawn, and the empty box makes DrawCommands skip the label.
    if (layout.texture.texture == nullptr) return {};
    const float rim = static_cast<float>(layout.outline) * label.scale;
    // The outline widens all four sides, while the shadow falls straight down and only extends the
    // bottom. The extra pixels allow for filtering at the edges.
    return {static_cast<int>(std::floor(layout.x - rim)) - 1, static_cast<int>(std::floor(layout.y - rim)) - 1,
            static_cast<int>(std::ceil(layout.x + layout.width + rim)) + 2,
            static_cast<int>(std::ceil(layout.y + layout.height + rim + layout.shadow)) + 2};
}

void Rasterizer::DrawLabel(const TextDraw& label) {
    LabelLayout layout = Lay(label);
    if (layout.texture.texture == nullptr) return;
    const float scale = label.scale;
    if (layout.outline > 0) {
        // Set only now, on this function's own copy of the request, after the plain texture has
        // been measured and fetched.
        layout.request.style.outline = layout.outline;
        const TextTexture rim = texts.Get(layout.request);
        if (rim.texture != nullptr) {
            SDL_SetTextureColorMod(rim.texture, label.outlineColor.r, label.outlineColor.g, label.outlineColor.b);
            SDL_SetTextureAlphaMod(rim.texture, label.outlineColor.a);
            // The outlined texture is larger by the outline on each side, so it starts that much
            // further up and left: an outline of 2 at scale 1.5 moves it by 3 pixels.
            const float offset = static_cast<float>(layout.outline) * scale;
            const SDL_FRect around{layout.x - offset, layout.y - offset, static_cast<float>(rim.width) * scale,
                                   static_cast<float>(rim.height) * scale};
            SDL_RenderCopyF(renderer, rim.texture, nullptr, &around);
        }
    }
    // Transparent lettering may still have shown its outline above; only glyphs and shadow are
    // left out.
    if (label.color.a == 0) return;
    if (layout.shadow > 0.0f) {
        SDL_SetTextureColorMod(layout.texture.texture, 10, 12, 24);
        // The shadow fades with the label: full opacity gives it 90, half of that about 45.
        SDL_SetTextureAlphaMod(layout.texture.texture, static_cast<Uint8>(label.color.a * 90 / 255));
        const SDL_FRect below{layout.x, layout.y + layout.shadow, layout.width, layout.height};
        SDL_RenderCopyF(renderer, layout.texture.texture, nullptr, &below);
    }
    // Tint and opacity stay on the cached texture, so they are set before each copy; here they
    // replace the shadow's.
    SDL_SetTextureColorMod(layout.texture.texture, label.color.r, label.color.g, label.color.b);
    SDL_SetTextureAlphaMod(layout.texture.texture, label.color.a);
    const SDL_FRect where{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderCopyF(renderer, layout.texture.texture, nullptr, &where);
}

} // namespace App
