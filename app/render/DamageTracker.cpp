/*
 * Compares two lists of digests and boxes, the frame on screen and the one being built, and
 * reduces their differences to a few regions to redraw. A frame goes through BeginFrame, Add for
 * its items, Changes, and then Shown once it is really on screen. Shown makes it the base of the
 * next comparison, so calling it for a frame that was not drawn would leave stale pixels
 * unnoticed.
 */
#include "app/render/DamageTracker.h"

#include <algorithm>
#include <cstddef>

namespace App {

namespace {
// How far ahead the comparison looks for an item that moved in the order.
constexpr std::size_t kLookAhead = 48;
// Marks closer than this are drawn as one region.
constexpr int kJoinGap = 6;
// Regions covering more than this share of the window: draw it all.
constexpr double kMostOfTheWindow = 0.55;

// Returns the list's size when the digest is not within reach, which callers test as not found.
template <class List>
std::size_t Find(const List& list, std::size_t from, std::uint64_t digest) {
    const std::size_t end = std::min(list.size(), from + kLookAhead);
    for (std::size_t i = from; i < end; ++i) {
        if (list[i].digest == digest) return i;
    }
    return list.size();
}
} // namespace

void DamageTracker::Mark(const PixelBox& box) {
    if (!box.Empty()) marks.push_back(box);
}

bool DamageTracker::Changes(const PixelBox& window, std::vector<PixelBox>& regions) {
    regions.clear();
    marks.clear();
    if (!valid) return false;
    std::size_t now = 0;
    std::size_t before = 0;
    while (now < next.size() || before < shown.size()) {
        // Giving up here leaves regions empty, so the caller must go by the false result and not
        // take it as no change.
        if (marks.size() > DamageTracker::kMaxMarks) return false;
        if (now < next.size() && before < shown.size() && next[now].digest == shown[before].digest) {
            ++now;
            ++before;
            continue;
        }
        if (now >= next.size()) {
            // An item that is gone marks its old box, where what lay beneath has to be drawn
            // again.
            Mark(shown[before++].box);
            continue;
        }
        if (before >= shown.size()) {
            Mark(next[now++].box);
            continue;
        }
        // Whichever side skips fewer items to meet the other again.
        const std::size_t ahead = Find(shown, before + 1, next[now].digest);
        // With A B C shown and A C next, C is found one ahead in the old list and B is not found
        // in the new one. Only B's old box is marked, and C then matches.
        const std::size_t behind = Find(next, now + 1, shown[before].digest);
        if (ahead < shown.size() && (behind >= next.size() || ahead - before <= behind - now)) {
            while (before < ahead) Mark(shown[before++].box);
        } else if (behind < next.size()) {
            while (now < behind) Mark(next[now++].box);
        } else {
            // Neither item turns up again nearby, so one replaced the other: both the new place
            // and the old one need drawing.
            Mark(next[now++].box);
            Mark(shown[before++].box);
        }
    }
    for (const PixelBox& mark : marks) {
        // Clipped before merging, so parts outside the window neither join regions nor count
        // towards the area.
        const PixelBox clipped = mark.Intersection(window);
        if (!clipped.Empty()) regions.push_back(clipped);
    }
    Merge(regions);
    long long area = 0;
    for (const PixelBox& region : regions) area += region.Area();
    return static_cast<double>(area) <= kMostOfTheWindow * static_cast<double>(window.Area());
}

void DamageTracker::Merge(std::vector<PixelBox>& regions) const {
    // Join neighbours until no two touch, then the cheapest pairs until few are left.
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (!regions[i].Touches(regions[j], kJoinGap)) continue;
                regions[i] = regions[i].Union(regions[j]);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                // The search starts over after each join, as the grown box may now touch one
                // already passed.
                joined = true;
                break;
            }
        }
    }
    while (regions.size() > static_cast<std::size_t>(kMaxRegions)) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestGrowth = -1;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                // The pixels a join would redraw for nothing: two 10 by 10 boxes 20 apart in a row
                // give 400 - 200 = 200.
                const long long growth = regions[i].Union(regions[j]).Area() - regions[i].Area() - regions[j].Area();
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        regions[bestI] = regions[bestI].Union(regions[bestJ]);
        // bestJ is always above bestI, so erasing it leaves the joined box in place.
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

void DamageTracker::Shown() {
    // Swapping keeps the storage of both lists. The older frame's items now sit in next until
    // BeginFrame clears them.
    shown.swap(next);
    valid = true;
}

} // namespace App
