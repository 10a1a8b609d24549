#include "app/sdl/Rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace App {

namespace {
static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

// A box may be this much narrower than its text before the text is refitted.
constexpr float kOverflowSlack = 1.04f;

void SetClip(SDL_Renderer* renderer, const ClipRect& clip) {
    if (clip.IsNone()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

float AlignedStart(float start, float room, float size, int alignment) {
    if (alignment == 0) return start;
    if (alignment == 1) return start + (room - size) * 0.5f;
    return start + room - size;
}
} // namespace

Rasterizer::~Rasterizer() {
    if (backdrop != nullptr) SDL_DestroyTexture(backdrop);
}

void Rasterizer::Draw(const DrawList& list) {
    const Rgba8 clear = list.ClearColor();
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    std::size_t first = 0;
    if (list.BackdropCommands() > 0 && PrepareBackdrop(list)) {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        first = list.BackdropCommands();
    }
    DrawCommands(list, first, list.Commands().size());
    SDL_RenderSetClipRect(renderer, nullptr);
    texts.EndFrame();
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

void Rasterizer::DrawCommands(const DrawList& list, std::size_t begin, std::size_t end) {
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (std::size_t at = begin; at < end; ++at) {
        const DrawCommand& command = list.Commands()[at];
        SetClip(renderer, command.clip);
        if (command.kind == DrawKind::Text) {
            DrawLabel(list.Texts()[command.first]);
            continue;
        }
        if (command.count == 0 || vertices.empty()) continue;
        SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometryRaw(renderer, nullptr, &vertices.front().x, sizeof(DrawVertex),
                              reinterpret_cast<const SDL_Color*>(&vertices.front().color), sizeof(DrawVertex), nullptr, 0,
                              static_cast<int>(vertices.size()), indices.data() + command.first,
                              static_cast<int>(command.count), sizeof(int));
    }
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

void Rasterizer::DrawLabel(const TextDraw& label) {
    auto [request, texture] = Fit(label);
    if (texture.texture == nullptr) return;
    const float scale = label.scale;
    const float width = static_cast<float>(texture.width) * scale;
    const float height = static_cast<float>(texture.height) * scale;
    const float x = AlignedStart(label.left, label.width, width, static_cast<int>(label.horizontal));
    const float y = AlignedStart(label.top, label.height, height, static_cast<int>(label.vertical));
    const int outline = static_cast<int>(std::lround(label.outlineWidth));
    if (outline >= 1 && label.outlineColor.a > 0) {
        request.style.outline = outline;
        const TextTexture rim = texts.Get(request);
        if (rim.texture != nullptr) {
            SDL_SetTextureColorMod(rim.texture, label.outlineColor.r, label.outlineColor.g, label.outlineColor.b);
            SDL_SetTextureAlphaMod(rim.texture, label.outlineColor.a);
            const SDL_FRect around{x - static_cast<float>(outline) * scale, y - static_cast<float>(outline) * scale,
                                   static_cast<float>(rim.width) * scale, static_cast<float>(rim.height) * scale};
            SDL_RenderCopyF(renderer, rim.texture, nullptr, &around);
        }
    }
    if (label.color.a == 0) return;
    SDL_SetTextureColorMod(texture.texture, label.color.r, label.color.g, label.color.b);
    SDL_SetTextureAlphaMod(texture.texture, label.color.a);
    const SDL_FRect where{x, y, width, height};
    SDL_RenderCopyF(renderer, texture.texture, nullptr, &where);
}

} // namespace App
