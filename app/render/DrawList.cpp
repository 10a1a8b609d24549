/*
 * Collects one frame's triangles, labels, rectangles and pictures and works out digests by which
 * frames, backdrops and items can be compared. The Add methods append to one list per kind, while
 * the commands keep the drawing order across kinds. Marks cut the lists into items with one clip
 * each, and a backdrop mark sets apart what was drawn first. The digests are worked out together
 * on the first request and kept until the list is known to have changed, so each method that
 * alters the list calls Changed().
 */
#include "app/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <cstring>

namespace App {

namespace {
// A word-at-a-time mix (the multiply-rotate step of wyhash-style hashes)
// in four lanes that take turns, so that the multiplies of neighbouring
// words overlap: fast enough to digest a whole frame's vertices every frame.
class Digester {
public:
    // Words go to the lanes in turn, 0, 1, 2, 3 and back to 0, so a word's place in the sequence
    // matters as well as its value.
    void Add(std::uint64_t word) {
        Mix(lanes[next], word);
        next = (next + 1) & 3u;
    }
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        // Whole 32-byte blocks feed each lane once and leave the turn as it was. For 45 bytes, one
        // block is followed by one 8-byte word and a tail of 5 bytes.
        for (; at + 32 <= size; at += 32) {
            std::uint64_t words[4];
            std::memcpy(words, bytes + at, 32);
            for (int lane = 0; lane < 4; ++lane) Mix(lanes[lane], words[lane]);
        }
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            Add(word);
        }
        // The tail is added even when no bytes are left, so an empty run still counts. It holds at
        // most 7 bytes, and the low 8 bits of the size are mixed into the top byte, which tells a
        // short tail from the same bytes followed by zeros.
        std::uint64_t tail = 0;
        if (size > at) std::memcpy(&tail, bytes + at, size - at);
        Add(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    // Takes the bit pattern, not the number: 0.0 and -0.0 digest differently.
    void AddFloat(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    // Folds the lanes into a copy, so more words may be added afterwards.
    [[nodiscard]] std::uint64_t Value() const {
        std::uint64_t state = lanes[0];
        for (int lane = 1; lane < 4; ++lane) Mix(state, lanes[lane]);
        return state;
    }

private:
    static void Mix(std::uint64_t& state, std::uint64_t word) {
        state ^= word + 0x9E3779B97F4A7C15ull + (state << 6) + (state >> 2);
        // Multiplying carries bits only upwards; the rotation brings the high bits down so that
        // the next step spreads them too.
        state = std::rotl(state * 0xBF58476D1CE4E5B9ull, 31);
    }

    std::uint64_t lanes[4]{0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    unsigned next = 0;
};

// Padding bytes may hold anything, so vertices that are equal could otherwise give different
// digests.
static_assert(sizeof(DrawVertex) == 12, "vertices are digested as they lie in memory, with no padding in them");

// Where an item's labels, rectangles or picture tiles lie in their list.
std::pair<std::size_t, std::size_t> OneOfAKindRange(const DrawSpan& span, DrawKind kind) {
    switch (kind) {
    case DrawKind::Text: return {span.first.texts, span.end.texts};
    case DrawKind::Rect: return {span.first.rects, span.end.rects};
    case DrawKind::Picture: return {span.first.pictures, span.end.pictures};
    case DrawKind::Triangles: break;
    }
    // An empty range, which makes a caller testing against it skip the command; triangles are
    // handled by their indices instead.
    return {0, 0};
}

void AddClip(Digester& digest, const ClipRect& clip) {
    // Going through 32 bits first keeps a negative coordinate from extending its sign over the
    // other half: a y of -1 fills only the low 32 bits.
    digest.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.x)) << 32) |
               static_cast<std::uint32_t>(clip.y));
    digest.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.width)) << 32) |
               static_cast<std::uint32_t>(clip.height));
}

// The result stays within 32 bits, so two colours fit in one word: r 1, g 2, b 3, a 4 gives
// 0x01020304.
std::uint64_t Pack(Rgba8 color) {
    return (static_cast<std::uint64_t>(color.r) << 24) | (static_cast<std::uint64_t>(color.g) << 16) |
           (static_cast<std::uint64_t>(color.b) << 8) | color.a;
}

void DigestText(Digester& digest, const TextDraw& text) {
    // Digests the characters and not their address, so equal labels match wherever their strings
    // are held.
    if (text.text != nullptr) digest.AddBytes(text.text->data(), text.text->size());
    for (const float value : {text.left, text.top, text.width, text.height, text.lineHeight, text.scale, text.outlineWidth}) {
        digest.AddFloat(value);
    }
    digest.Add((Pack(text.color) << 32) | Pack(text.outlineColor));
    digest.Add((static_cast<std::uint64_t>(text.horizontal) << 16) | (static_cast<std::uint64_t>(text.vertical) << 8) |
               (text.bold ? 1u : 0u));
}
void DigestRect(Digester& digest, const RectDraw& rect) {
    for (const float value : {rect.x, rect.y, rect.width, rect.height}) digest.AddFloat(value);
    digest.Add(Pack(rect.color));
}
void DigestPicture(Digester& digest, const PictureDraw& picture) {
    // The pixels themselves are not read, only their address and version. Whoever redraws pixels
    // in place must raise the version, or the digest stays the same.
    digest.Add(reinterpret_cast<std::uintptr_t>(picture.pixels));
    for (const int value : {picture.pictureWidth, picture.pictureHeight, picture.x, picture.y, picture.width, picture.height}) {
        digest.Add(static_cast<std::uint32_t>(value));
    }
    digest.Add(picture.version);
}
} // namespace

void DrawList::Clear() {
    Changed();
    vertices.clear();
    indices.clear();
    commands.clear();
    texts.clear();
    rects.clear();
    pictures.clear();
    currentClip = {};
    clearColor = {0, 0, 0, 255};
    backdrop = {};
    itemStarts.clear();
    itemClips.clear();
    backdropItems = 0;
    // Comes last because it records the emptied lists and the reset clip. From here on there is
    // always an open item.
    BeginItem();
}

void DrawList::MarkBackdrop() {
    Changed();
    backdrop = Whole();
    BeginItem();
    // Whether BeginItem added an item or took over an empty one, the last item is now the first
    // after the backdrop, and its position is the number of items before it. With three filled
    // items a fourth is opened and this becomes 3.
    backdropItems = itemStarts.size() - 1;
}

void DrawList::SetClip(ClipRect clip) {
    // Setting the same clip again does not split the item.
    if (clip == currentClip) return;
    currentClip = clip;
    BeginItem();
}

void DrawList::BeginItem() {
    Changed();
    // An item that took nothing is taken over by the next one.
    if (!itemStarts.empty()) {
        const DrawMark& last = itemStarts.back();
        if (last.vertices == vertices.size() && last.texts == texts.size() && last.rects == rects.size() &&
            last.pictures == pictures.size()) {
            // Only the clip needs replacing, as the start is still right. Several clip changes
            // with nothing drawn between them thus leave a single item.
            itemClips.back() = currentClip;
            return;
        }
    }
    itemStarts.push_back(Whole());
    itemClips.push_back(currentClip);
}

// Counts items from the end of the backdrop. An item ends where the next begins, and the last one
// at the present end of the lists. The index is not checked.
DrawSpan DrawList::Item(std::size_t index) const {
    const std::size_t at = index + backdropItems;
    return {itemStarts[at], at + 1 < itemStarts.size() ? itemStarts[at + 1] : Whole()};
}

std::uint64_t DrawList::ItemDigest(std::size_t index) const {
    WorkOutDigests();
    return itemDigests[index];
}

// Positions are taken relative to the item's start, so an item keeps its digest when others before
// it grow or shrink.
std::uint64_t DrawList::WorkOutItemDigest(std::size_t index) const {
    const DrawSpan span = Item(index);
    Digester digest;
    AddClip(digest, itemClips[index + backdropItems]);
    // The order of its runs, labels and rectangles, relative to the item: a
    // label under a shape is another picture than the label over it. A run
    // may have begun in an earlier item.
    for (std::size_t i = span.first.commands > 0 ? span.first.commands - 1 : 0; i < span.end.commands; ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawKind::Triangles) {
            const std::size_t from = std::max<std::size_t>(command.first, span.first.indices);
            const std::size_t to = std::min<std::size_t>(command.first + command.count, span.end.indices);
            if (from >= to) continue;
            digest.Add((static_cast<std::uint64_t>(from - span.first.indices) << 32) | (to - from));
            continue;
        }
        const auto [first, end] = OneOfAKindRange(span, command.kind);
        // Passes over the command looked back at when it belongs to the item before.
        if (command.first < first || command.first >= end) continue;
        digest.Add((static_cast<std::uint64_t>(command.kind) << 56) | (command.first - first));
    }
    if (span.end.vertices > span.first.vertices) {
        digest.AddBytes(vertices.data() + span.first.vertices, (span.end.vertices - span.first.vertices) * sizeof(DrawVertex));
    }
    // The same shape wherever it sits in the list.
    const auto relative = [&](std::size_t i) {
        return static_cast<std::uint32_t>(indices[i] - static_cast<int>(span.first.vertices));
    };
    // Two indices share a word, and an odd one left over goes in alone. In an item whose vertices
    // start at 100, index 102 counts as 2.
    std::size_t i = span.first.indices;
    for (; i + 2 <= span.end.indices; i += 2) digest.Add((static_cast<std::uint64_t>(relative(i)) << 32) | relative(i + 1));
    if (i < span.end.indices) digest.Add(relative(i));
    for (std::size_t i = span.first.texts; i < span.end.texts; ++i) DigestText(digest, texts[i]);
    for (std::size_t i = span.first.rects; i < span.end.rects; ++i) DigestRect(digest, rects[i]);
    for (std::size_t i = span.first.pictures; i < span.end.pictures; ++i) DigestPicture(digest, pictures[i]);
    return digest.Value();
}

int DrawList::AddVertex(Engine::Vector2 position, Rgba8 color) {
    Changed();
    vertices.push_back({position.x, position.y, color});
    return static_cast<int>(vertices.size()) - 1;
}

// The corners must already be in the list, as their alphas are read here. Neighbouring triangles
// share a command while opacity and clip stay the same: two opaque ones give a count of 6, but a
// label between them starts a second run, which keeps the order.
void DrawList::AddTriangle(int a, int b, int c) {
    Changed();
    const auto alpha = [this](int index) { return vertices[static_cast<std::size_t>(index)].color.a; };
    const bool opaque = alpha(a) == 255 && alpha(b) == 255 && alpha(c) == 255;
    // A run never reaches back into the backdrop.
    const bool extends = commands.size() > backdrop.commands && commands.back().kind == DrawKind::Triangles &&
                         commands.back().opaque == opaque && commands.back().clip == currentClip;
    if (!extends) {
        commands.push_back({DrawKind::Triangles, opaque, currentClip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    commands.back().count += 3;
}

void DrawList::AddShape(std::span<const DrawVertex> corners, std::span<const int> triangles) {
    // Taken before the corners go in, since the shape's indices count from its own first corner:
    // with 40 vertices present, corner 2 becomes 42. One or two indices left at the end are
    // dropped.
    const int first = static_cast<int>(vertices.size());
    Changed();
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        AddTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
    }
}

void DrawList::AddText(const TextDraw& text) {
    // A label with a clear fill is still kept if its outline shows.
    if (text.text == nullptr || text.text->empty() || (text.color.a == 0 && text.outlineColor.a == 0)) return;
    Changed();
    // The list's size before the append is the new entry's index, so the command has to be pushed
    // first.
    commands.push_back({DrawKind::Text, false, currentClip, static_cast<std::uint32_t>(texts.size()), 1});
    texts.push_back(text);
}

void DrawList::AddRect(const RectDraw& rect) {
    if (rect.color.a == 0 || rect.width <= 0.0f || rect.height <= 0.0f) return;
    Changed();
    commands.push_back({DrawKind::Rect, rect.color.a == 255, currentClip, static_cast<std::uint32_t>(rects.size()), 1});
    rects.push_back(rect);
}

void DrawList::AddPicture(const PictureDraw& picture) {
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return;
    Changed();
    commands.push_back({DrawKind::Picture, true, currentClip, static_cast<std::uint32_t>(pictures.size()), 1});
    pictures.push_back(picture);
}

std::uint64_t DrawList::Digest() const {
    WorkOutDigests();
    return frameDigest;
}

std::uint64_t DrawList::BackdropDigest() const {
    WorkOutDigests();
    return backdropDigest;
}

// Fills the kept digests from const methods without a lock, so first requests must not come from
// two threads at once.
void DrawList::WorkOutDigests() const {
    if (digestsKnown) return;
    backdropDigest = DigestOf(backdrop);
    Digester frame;
    frame.Add(Pack(clearColor));
    frame.Add(backdropDigest);
    itemDigests.clear();
    for (std::size_t i = 0; i < ItemCount(); ++i) {
        itemDigests.push_back(WorkOutItemDigest(i));
        // Adding the items in order makes the frame's digest change when two differing items swap
        // places.
        frame.Add(itemDigests.back());
    }
    frameDigest = frame.Value();
    digestsKnown = true;
}

// The extent begins at the start of the lists, so positions go in as they are, without being made
// relative.
std::uint64_t DrawList::DigestOf(const DrawMark& extent) const {
    Digester digest;
    digest.Add(Pack(clearColor));
    digest.Add(extent.vertices);
    if (extent.vertices > 0) digest.AddBytes(vertices.data(), extent.vertices * sizeof(DrawVertex));
    digest.AddBytes(indices.data(), extent.indices * sizeof(int));
    for (std::size_t i = 0; i < extent.commands; ++i) {
        const DrawCommand& command = commands[i];
        digest.Add((static_cast<std::uint64_t>(command.kind) << 56) ^ (static_cast<std::uint64_t>(command.opaque) << 48) ^
                   (static_cast<std::uint64_t>(command.first) << 24) ^ command.count);
        AddClip(digest, command.clip);
    }
    for (std::size_t i = 0; i < extent.texts; ++i) DigestText(digest, texts[i]);
    for (std::size_t i = 0; i < extent.rects; ++i) DigestRect(digest, rects[i]);
    for (std::size_t i = 0; i < extent.pictures; ++i) DigestPicture(digest, pictures[i]);
    return digest.Value();
}

} // namespace App
