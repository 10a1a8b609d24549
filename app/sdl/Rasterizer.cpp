#include "app/sdl/Rasterizer.h"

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

void SetClip(SDL_Renderer* renderer, const ClipRect& clip) {
    if (clip.IsNone()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

ClipRect Intersect(const ClipRect& clip, const PixelBox& region) {
    PixelBox box = region;
    if (!clip.IsNone()) box = box.Intersection({clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
    // An empty intersection still clips everything away.
    if (box.Empty()) return {-2, -2, 1, 1};
    return {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

float AlignedStart(float start, float room, float size, int alignment) {
    if (alignment == 0) return start;
    if (alignment == 1) return start + (room - size) * 0.5f;
    return start + room - size;
}
} // namespace

Rasterizer::Rasterizer(SDL_Renderer* target) : renderer(target), texts(target), pictures(target) {
    SDL_RendererInfo info{};
    // A software renderer draws into a surface that keeps its pixels; a
    // graphics card's back buffer is undefined after each present.
    keepsPicture = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Rasterizer::~Rasterizer() {
    if (backdrop != nullptr) SDL_DestroyTexture(backdrop);
}

void Rasterizer::Draw(const DrawList& list) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const Rgba8 clear = list.ClearColor();
    if (width != lastWidth || height != lastHeight || !(clear == lastClear)) damage.Invalidate();
    lastWidth = width;
    lastHeight = height;
    lastClear = clear;

    const std::uint64_t backdropsBefore = backdropRenders;
    const bool wantsBackdrop = list.BackdropCommands() > 0;
    const bool hasBackdrop = wantsBackdrop && PrepareBackdrop(list);
    // Without a backdrop a region starts from the clear colour, which is as good to build on.
    if (hasBackdrop != wantsBackdrop || backdropRenders != backdropsBefore) damage.Invalidate();
    const std::size_t first = hasBackdrop ? list.BackdropCommands() : 0;

    CollectItems(list);
    if (keepsPicture && damage.Changes({0, 0, width, height}, regions)) {
        for (const PixelBox& region : regions) DrawRegion(list, first, region);
        ++partialFrames;
    } else {
        DrawWhole(list, first);
        ++fullFrames;
    }
    if (keepsPicture) damage.Shown();
    SDL_RenderSetClipRect(renderer, nullptr);
    texts.EndFrame();
}

void Rasterizer::DrawWhole(const DrawList& list, std::size_t first) {
    const Rgba8 clear = list.ClearColor();
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (first > 0) {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
    } else {
        SDL_RenderClear(renderer);
    }
    DrawCommands(list, first, list.Commands().size());
}

void Rasterizer::DrawRegion(const DrawList& list, std::size_t first, const PixelBox& region) {
    const SDL_Rect area{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
    SDL_RenderSetClipRect(renderer, &area);
    if (first > 0) {
        SDL_RenderCopy(renderer, backdrop, &area, &area);
    } else {
        const Rgba8 clear = list.ClearColor();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer, &area);
    }
    DrawCommands(list, first, list.Commands().size(), &region);
}

void Rasterizer::CollectItems(const DrawList& list) {
    damage.BeginFrame();
    items.clear();
    for (std::size_t i = 0; i < list.ItemCount(); ++i) {
        const DrawSpan span = list.Item(i);
        const PixelBox box = BoxOf(list, span);
        damage.Add(list.ItemDigest(i), box);
        items.push_back({span.first.indices, span.end.indices, box});
    }
}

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
    for (std::size_t i = span.first.pictures; i < span.end.pictures; ++i) {
        const PictureDraw& tile = list.Pictures()[i];
        include(static_cast<float>(tile.x) + 1.0f, static_cast<float>(tile.y) + 1.0f);
        include(static_cast<float>(tile.x + tile.width) - 2.0f, static_cast<float>(tile.y + tile.height) - 2.0f);
    }
    PixelBox box;
    // A pixel of margin: the rasteriser rounds to whole pixels.
    if (x1 >= x0) {
        box = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
               static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
    }
    for (std::size_t i = span.first.texts; i < span.end.texts; ++i) box = box.Union(LabelBox(list.Texts()[i]));
    return box;
}

bool Rasterizer::PrepareBackdrop(const DrawList& list) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (backdrop == nullptr || width != backdropWidth || height != backdropHeight) {
        if (backdrop != nullptr) SDL_DestroyTexture(backdrop);
        backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        backdropCurrent = false;
        if (backdrop == nullptr) return false;
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
        backdropWidth = width;
        backdropHeight = height;
    }
    const std::uint64_t digest = list.BackdropDigest();
    if (backdropCurrent && digest == backdropDigest) return true;
    if (SDL_SetRenderTarget(renderer, backdrop) != 0) return false;
    const Rgba8 clear = list.ClearColor();
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    DrawCommands(list, 0, list.BackdropCommands());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    backdropDigest = digest;
    backdropCurrent = true;
    ++backdropRenders;
    return true;
}

void Rasterizer::DrawCommands(const DrawList& list, std::size_t begin, std::size_t end, const PixelBox* region) {
    // Items in index order, met by the triangle runs in index order too.
    std::size_t item = 0;
    for (std::size_t at = begin; at < end; ++at) {
        const DrawCommand& command = list.Commands()[at];
        SetClip(renderer, region != nullptr ? Intersect(command.clip, *region) : command.clip);
        if (command.kind == DrawKind::Text) {
            const TextDraw& label = list.Texts()[command.first];
            if (region == nullptr || !LabelBox(label).Intersection(*region).Empty()) DrawLabel(label);
            continue;
        }
        if (command.kind == DrawKind::Picture) {
            pictures.Draw(list.Pictures()[command.first], region);
            continue;
        }
        if (command.kind == DrawKind::Rect) {
            const RectDraw& rect = list.Rects()[command.first];
            SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, rect.color.r, rect.color.g, rect.color.b, rect.color.a);
            const SDL_FRect area{rect.x, rect.y, rect.width, rect.height};
            SDL_RenderFillRectF(renderer, &area);
            continue;
        }
        if (command.count == 0) continue;
        SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const std::size_t runEnd = command.first + command.count;
        if (region == nullptr) {
            DrawTriangles(list, command.first, runEnd);
            continue;
        }
        // Inside a region only the items that reach into it, in as few calls as their order allows.
        while (item < items.size() && items[item].endIndex <= command.first) ++item;
        std::size_t pendingFirst = 0;
        std::size_t pendingEnd = 0;
        for (std::size_t i = item; i < items.size() && items[i].firstIndex < runEnd; ++i) {
            if (items[i].box.Intersection(*region).Empty()) continue;
            const std::size_t first = std::max<std::size_t>(items[i].firstIndex, command.first);
            const std::size_t last = std::min(items[i].endIndex, runEnd);
            if (first >= last) continue;
            if (first != pendingEnd) {
                DrawTriangles(list, pendingFirst, pendingEnd);
                pendingFirst = first;
            }
            pendingEnd = last;
        }
        DrawTriangles(list, pendingFirst, pendingEnd);
    }
}

void Rasterizer::DrawTriangles(const DrawList& list, std::size_t first, std::size_t end) {
    const auto& vertices = list.Vertices();
    if (first >= end || vertices.empty()) return;
    SDL_RenderGeometryRaw(renderer, nullptr, &vertices.front().x, sizeof(DrawVertex),
                          reinterpret_cast<const SDL_Color*>(&vertices.front().color), sizeof(DrawVertex), nullptr, 0,
                          static_cast<int>(vertices.size()), list.Indices().data() + first, static_cast<int>(end - first),
                          sizeof(int));
}

std::pair<TextRequest, TextTexture> Rasterizer::Fit(const TextDraw& label) {
    const std::string_view text = *label.text;
    const float scale = std::max(label.scale, 1e-3f);
    const int boxWidth = std::max(1, static_cast<int>(label.width / scale));
    const int boxHeight = std::max(1, static_cast<int>(label.height / scale));
    TextRequest request{text, {std::max(1, static_cast<int>(std::lround(label.lineHeight))), 0, 0, label.horizontal, label.bold}};
    TextStyle& style = request.style;
    if (text.find('\n') != std::string_view::npos) style.wrapWidth = boxWidth;
    TextTexture texture = texts.Get(request);
    if (style.wrapWidth == 0 && texture.width > boxWidth * kOverflowSlack) {
        if (text.find(' ') != std::string_view::npos) {
            style.wrapWidth = boxWidth;
        } else {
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
    layout.outline = outline >= 1 && label.outlineColor.a > 0 ? outline : 0;
    // Big light lettering gets a soft drop shadow to stand off busy ground;
    // outlined lettering has its outline for that.
    const float size = label.lineHeight * scale;
    const int luminance = (54 * label.color.r + 183 * label.color.g + 19 * label.color.b) / 256;
    if (layout.outline == 0 && size >= kShadowedTextSize && luminance > 150) {
        layout.shadow = std::max(1.0f, std::round(size * 0.05f));
    }
    return layout;
}

PixelBox Rasterizer::LabelBox(const TextDraw& label) {
    const LabelLayout layout = Lay(label);
    if (layout.texture.texture == nullptr) return {};
    const float rim = static_cast<float>(layout.outline) * label.scale;
    return {static_cast<int>(std::floor(layout.x - rim)) - 1, static_cast<int>(std::floor(layout.y - rim)) - 1,
            static_cast<int>(std::ceil(layout.x + layout.width + rim)) + 2,
            static_cast<int>(std::ceil(layout.y + layout.height + rim + layout.shadow)) + 2};
}

void Rasterizer::DrawLabel(const TextDraw& label) {
    LabelLayout layout = Lay(label);
    if (layout.texture.texture == nullptr) return;
    const float scale = label.scale;
    if (layout.outline > 0) {
        layout.request.style.outline = layout.outline;
        const TextTexture rim = texts.Get(layout.request);
        if (rim.texture != nullptr) {
            SDL_SetTextureColorMod(rim.texture, label.outlineColor.r, label.outlineColor.g, label.outlineColor.b);
            SDL_SetTextureAlphaMod(rim.texture, label.outlineColor.a);
            const float offset = static_cast<float>(layout.outline) * scale;
            const SDL_FRect around{layout.x - offset, layout.y - offset, static_cast<float>(rim.width) * scale,
                                   static_cast<float>(rim.height) * scale};
            SDL_RenderCopyF(renderer, rim.texture, nullptr, &around);
        }
    }
    if (label.color.a == 0) return;
    if (layout.shadow > 0.0f) {
        SDL_SetTextureColorMod(layout.texture.texture, 10, 12, 24);
        SDL_SetTextureAlphaMod(layout.texture.texture, static_cast<Uint8>(label.color.a * 90 / 255));
        const SDL_FRect below{layout.x, layout.y + layout.shadow, layout.width, layout.height};
        SDL_RenderCopyF(renderer, layout.texture.texture, nullptr, &below);
    }
    SDL_SetTextureColorMod(layout.texture.texture, label.color.r, label.color.g, label.color.b);
    SDL_SetTextureAlphaMod(layout.texture.texture, label.color.a);
    const SDL_FRect where{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderCopyF(renderer, layout.texture.texture, nullptr, &where);
}

} // namespace App
