#pragma once

#include "engine/ui/Text.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace App {

// A rendered label: white glyphs on a clear texture, so that any colour
// and alpha can be laid over it when it is drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// How a label's glyphs are rendered.
struct TextStyle {
    // Font size in pixels (the line's height).
    int pixelSize = 0;
    // 0 for the glyphs, above 0 for their outline of that width.
    int outline = 0;
    // Lines wrap at this width in pixels; 0 never wraps.
    int wrapWidth = 0;
    Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Center;
    bool bold = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// What a label is rendered from. Two labels with the same request share a texture.
struct TextRequest {
    std::string_view text;
    TextStyle style;
};

// Renders labels with DejaVu Sans through SDL_ttf and keeps the textures:
// an unchanged label costs a lookup, never a new texture. Textures unused
// for a while are let go, so a ticking counter does not pile them up. The
// entries are pooled and keep their text's storage, so a new label (a
// counter's next number) costs no heap memory of ours once warm.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether the fonts were found; without them labels are not drawn.
    [[nodiscard]] bool HasFont() const noexcept { return !regularPath.empty(); }
    // The label's texture, rendered now if it is new; empty when it cannot be rendered.
    [[nodiscard]] TextTexture Get(const TextRequest& request);
    // Ends a frame: textures unused for the last few seconds are released.
    void EndFrame();

    // Textures held now, and textures rendered since the start.
    [[nodiscard]] std::size_t Size() const noexcept { return held; }
    [[nodiscard]] std::uint64_t Renders() const noexcept { return renders; }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::string text;
        TextStyle style;
        TextTexture texture;
        std::uint64_t lastUsed = 0;
        bool inUse = false;
    };

    [[nodiscard]] TTF_Font* Font(int pixelSize, bool bold);
    [[nodiscard]] static std::uint64_t KeyOf(const TextRequest& request);
    [[nodiscard]] TextTexture Render(const TextRequest& request);
    // An unused entry, the pool growing when every entry holds a texture.
    [[nodiscard]] Entry& FreeEntry();
    // The entry index for a key: a table of entry numbers (-1 for none),
    // probed from the key's place on, rebuilt when entries are let go.
    void Index(std::size_t entry);
    void Reindex();

    SDL_Renderer* renderer;
    std::string regularPath;
    std::string boldPath;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::vector<Entry> entries;
    std::vector<int> slots;
    std::size_t held = 0;
    // The label's text with its end, for SDL_ttf.
    std::string scratch;
    std::uint64_t frame = 0;
    std::uint64_t renders = 0;
};

// Where the interface font is: fc-match's answer for DejaVu Sans (bold or
// not), else the Debian package's folder; empty when neither has it.
[[nodiscard]] std::string FindFontFile(bool bold);

} // namespace App
