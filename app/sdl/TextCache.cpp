/*
 * Turns label requests into SDL textures and keeps them for later frames. Get hashes a request and
 * probes an open-addressed table of entry numbers; on a miss it renders through SDL_ttf and files
 * the result in a pooled entry. EndFrame advances the frame count that Get stamps on entries, and
 * its periodic sweep frees stale ones for reuse. The destructor releases textures and fonts, so
 * the renderer and SDL_ttf must outlive the cache.
 */
#include "app/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace App {

namespace {
// Frames a texture may go unused before it is let go, and how often to look.
constexpr std::uint64_t kUnusedFrames = 240;
// With 240 unused frames allowed, an entry goes 241 to 300 frames after its last use: one last
// used in frame 1 survives the sweep at 240 (239 frames) and goes at 300.
constexpr std::uint64_t kSweepEvery = 60;
// Entries made at start, and the text each holds without asking for more.
constexpr std::size_t kEntries = 64;
constexpr std::size_t kTextCapacity = 64;

// DejaVu Sans is about 1.16 em from the top of its accents to the bottom of
// its descenders: this point size gives a line of the asked height.
int PointSizeFor(int lineHeight) { return std::clamp(static_cast<int>(std::lround(lineHeight * 0.86)), 4, 512); }

std::string AskFontconfig(bool bold) {
    const char* command = bold ? "fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"
                               : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
    // The format prints the bare path with no newline, so the output serves as a file name
    // unchanged.
    FILE* pipe = popen(command, "r");
    if (pipe == nullptr) return {};
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
    pclose(pipe);
    return answer;
}

int WrapAlignment(Engine::HorizontalAlignment alignment) {
    switch (alignment) {
    case Engine::HorizontalAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Engine::HorizontalAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case Engine::HorizontalAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
} // namespace

std::string FindFontFile(bool bold) {
    // The Debian package's own file first: asking fontconfig costs a process.
    const std::filesystem::path packaged =
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    if (std::filesystem::is_regular_file(packaged, error)) return packaged.string();
    const std::string answer = AskFontconfig(bold);
    if (!answer.empty() && std::filesystem::is_regular_file(answer, error)) return answer;
    return {};
}

TextCache::TextCache(SDL_Renderer* target) : renderer(target), regularPath(FindFontFile(false)), boldPath(FindFontFile(true)) {
    if (boldPath.empty()) boldPath = regularPath;
    entries.resize(kEntries);
    for (Entry& entry : entries) entry.text.reserve(kTextCapacity);
    scratch.reserve(kTextCapacity);
    Reindex();
}

TextCache::~TextCache() {
    for (const Entry& entry : entries) {
        if (entry.inUse) SDL_DestroyTexture(entry.texture.texture);
    }
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // Fonts are shared by point size, not by height: 20 pixels gives 17 points, and heights 1 to 5
    // all clamp to 4.
    const int points = PointSizeFor(pixelSize);
    const auto key = std::pair{points, bold};
    if (const auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath : regularPath).c_str(), points);
    if (font != nullptr) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the file is not tried again for this size.
    fonts.emplace(key, font);
    return font;
}

std::uint64_t TextCache::KeyOf(const TextRequest& request) {
    const TextStyle& style = request.style;
    std::uint64_t key = std::hash<std::string_view>{}(request.text);
    // Different requests may still mix to the same key; that costs only an extra comparison,
    // because Get checks the style and text as well.
    key ^= (static_cast<std::uint64_t>(style.pixelSize) << 40) ^ (static_cast<std::uint64_t>(style.outline) << 28) ^
           (static_cast<std::uint64_t>(style.wrapWidth) << 8) ^ (static_cast<std::uint64_t>(style.alignment) << 2) ^
           (style.bold ? 1u : 0u);
    return key;
}

TextTexture TextCache::Get(const TextRequest& request) {
    if (!HasFont() || request.text.empty() || request.style.pixelSize < 1) return {};
    const std::uint64_t key = KeyOf(request);
    const std::size_t mask = slots.size() - 1;
    // The table is at least twice the pool's size, so a -1 place always ends the probe. Its size
    // stays a power of two (128 for 64 entries), which the mask relies on.
    for (std::size_t at = key & mask; slots[at] >= 0; at = (at + 1) & mask) {
        Entry& entry = entries[static_cast<std::size_t>(slots[at])];
        if (entry.key != key || entry.style != request.style || entry.text != request.text) continue;
        entry.lastUsed = frame;
        return entry.texture;
    }
    // A failed render is stored as an empty texture, so it is not retried every frame while the
    // label keeps being asked for.
    const TextTexture texture = Render(request);
    Entry& entry = FreeEntry();
    entry.key = key;
    entry.text.assign(request.text);
    entry.style = request.style;
    entry.texture = texture;
    entry.lastUsed = frame;
    entry.inUse = true;
    ++held;
    // Index reads the entry's key, so this comes after the fields are set. If FreeEntry grew the
    // pool, its rebuild skipped this entry, which was not yet in use.
    Index(static_cast<std::size_t>(&entry - entries.data()));
    return texture;
}

TextCache::Entry& TextCache::FreeEntry() {
    for (Entry& entry : entries) {
        if (!entry.inUse) return entry;
    }
    // Growing moves the entries and invalidates references to them, but their numbers hold. The
    // new half is free, so the call below recurses just once.
    entries.resize(entries.size() * 2);
    for (Entry& entry : entries) entry.text.reserve(kTextCapacity);
    Reindex();
    return FreeEntry();
}

void TextCache::Index(std::size_t entry) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = entries[entry].key & mask;
    while (slots[at] >= 0) at = (at + 1) & mask;
    slots[at] = static_cast<int>(entry);
}

void TextCache::Reindex() {
    // Twice as many places as entries keeps the probes short.
    slots.assign(entries.size() * 2, -1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].inUse) Index(i);
    }
}

TextTexture TextCache::Render(const TextRequest& request) {
    TTF_Font* font = Font(request.style.pixelSize, request.style.bold);
    if (font == nullptr) return {};
    // The request's view need not end in a null character, which SDL_ttf's C string needs.
    scratch.assign(request.text);
    const std::string& text = scratch;
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontOutline(font, request.style.outline);
    SDL_Surface* surface = nullptr;
    if (request.style.wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, WrapAlignment(request.style.alignment));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(request.style.wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    // The font is shared with other requests of its size, so it goes back to plain glyphs.
    TTF_SetFontOutline(font, 0);
    if (surface == nullptr) return {};
    TextTexture rendered{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (rendered.texture == nullptr) return {};
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    ++renders;
    return rendered;
}

void TextCache::EndFrame() {
    ++frame;
    if (frame % kSweepEvery != 0) return;
    bool released = false;
    for (Entry& entry : entries) {
        if (!entry.inUse || frame - entry.lastUsed <= kUnusedFrames) continue;
        SDL_DestroyTexture(entry.texture.texture);
        entry.texture = {};
        entry.inUse = false;
        --held;
        released = true;
    }
    // Blanking single places would cut the probe chains running through them and hide live
    // entries, so the whole table is rebuilt.
    if (released) Reindex();
}

} // namespace App
