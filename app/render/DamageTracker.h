#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace App {

// A rectangle of whole window pixels, from (x0, y0) up to but not
// including (x1, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    [[nodiscard]] constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] constexpr long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    [[nodiscard]] constexpr PixelBox Union(const PixelBox& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        return {x0 < other.x0 ? x0 : other.x0, y0 < other.y0 ? y0 : other.y0, x1 > other.x1 ? x1 : other.x1,
                y1 > other.y1 ? y1 : other.y1};
    }
    [[nodiscard]] constexpr PixelBox Intersection(const PixelBox& other) const {
        return {x0 > other.x0 ? x0 : other.x0, y0 > other.y0 ? y0 : other.y0, x1 < other.x1 ? x1 : other.x1,
                y1 < other.y1 ? y1 : other.y1};
    }
    [[nodiscard]] constexpr bool Touches(const PixelBox& other, int gap) const {
        return x0 <= other.x1 + gap && other.x0 <= x1 + gap && y0 <= other.y1 + gap && other.y0 <= y1 + gap;
    }
    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Finds where a frame differs from the one on screen, item by item: items
// whose digest is unchanged and that keep their place in the painter's
// order are left alone; every other item, old or new, marks its box. The
// marks are merged into a few regions, which are all that needs drawing
// again. The lists keep their capacity, so a steady frame allocates nothing.
class DamageTracker {
public:
    // At most this many regions: more small ones are merged into bigger ones.
    static constexpr int kMaxRegions = 6;
    // More changed items than this: cheaper to draw everything.
    static constexpr std::size_t kMaxMarks = 96;

    // The marks and the regions they give are held to kMaxMarks (and one
    // step past it), so their room is made once, here.
    DamageTracker() { marks.reserve(kMaxMarks + 2); }

    // Starts collecting the items of a new frame, in painter's order.
    void BeginFrame() { next.clear(); }
    void Add(std::uint64_t digest, const PixelBox& box) { next.push_back({digest, box}); }

    // Fills `regions` with where the new frame differs from the one shown
    // (empty when nothing does); `regions` grows to kMaxMarks + 2 at most.
    // Returns false when the whole window is better drawn again: nothing is
    // on screen to build on, or the changes cover most of it.
    [[nodiscard]] bool Changes(const PixelBox& window, std::vector<PixelBox>& regions);

    // The new frame is on screen now; the next one is compared with it.
    void Shown();
    // What is on screen can no longer be built on (a resize, a window
    // uncovered, a frame drawn without the tracker).
    void Invalidate() noexcept { valid = false; }

private:
    struct Item {
        std::uint64_t digest = 0;
        PixelBox box;
    };
    void Mark(const PixelBox& box);
    void Merge(std::vector<PixelBox>& regions) const;

    std::vector<Item> shown;
    std::vector<Item> next;
    std::vector<PixelBox> marks;
    bool valid = false;
};

} // namespace App
