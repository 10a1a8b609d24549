/*
 * Checks which parts of the window a tracker asks to redraw when one list of drawn items follows
 * another. A frame is fed item by item and then either marked as shown, which makes it the base,
 * or compared with the last one shown. A comparison that returns true gives the regions to redraw,
 * possibly none; false means the whole window must be drawn.
 */
#include "app/render/DamageTracker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace App {
namespace {

const PixelBox kWindow{0, 0, 540, 960};

// Items as (digest, box) in painter's order.
using Frame = std::vector<std::pair<std::uint64_t, PixelBox>>;

class DamageTrackerTest : public ::testing::Test {
protected:
    void Show(const Frame& frame) {
        Feed(frame);
        tracker.Shown();
    }
    // Does not mark the frame as shown, so the base stays the one from the last Show.
    bool Compare(const Frame& frame) {
        Feed(frame);
        return tracker.Changes(kWindow, regions);
    }
    void Feed(const Frame& frame) {
        tracker.BeginFrame();
        for (const auto& [digest, box] : frame) tracker.Add(digest, box);
    }

    DamageTracker tracker;
    std::vector<PixelBox> regions;
    // The first item fills the window like a background; the other three are 60 by 80 boxes well
    // apart.
    const Frame table{{1, {0, 0, 540, 960}}, {2, {100, 100, 160, 180}}, {3, {300, 100, 360, 180}}, {4, {100, 500, 160, 580}}};
};

TEST_F(DamageTrackerTest, NothingOnScreenYetMeansDrawingEverything) {
    EXPECT_FALSE(Compare(table));
    Show(table);
    tracker.Invalidate();
    EXPECT_FALSE(Compare(table));
}

TEST_F(DamageTrackerTest, AnUnchangedFrameHasNoRegions) {
    Show(table);
    EXPECT_TRUE(Compare(table));
    EXPECT_TRUE(regions.empty());
}

TEST_F(DamageTrackerTest, AMovedItemMarksWhereItWasAndWhereItIs) {
    Show(table);
    Frame moved = table;
    // Rows 130 to 180 belong to both boxes, so their union runs from 100 to 210.
    moved[2] = {5, {300, 130, 360, 210}};
    EXPECT_TRUE(Compare(moved));
    ASSERT_EQ(regions.size(), 1u) << "the old and new boxes touch: one region";
    EXPECT_EQ(regions[0], (PixelBox{300, 100, 360, 210}));
}

TEST_F(DamageTrackerTest, FarApartChangesStayApart) {
    Show(table);
    Frame changed = table;
    // Only the digest changes here: the same box with other content must be redrawn as well.
    changed[1].first = 20;
    changed[3].first = 40;
    EXPECT_TRUE(Compare(changed));
    EXPECT_EQ(regions, (std::vector<PixelBox>{{100, 100, 160, 180}, {100, 500, 160, 580}}));
}

TEST_F(DamageTrackerTest, InsertedRemovedAndReorderedItemsAreMarked) {
    Show(table);
    // A new item in the middle, and the last one drawn earlier than before.
    const Frame next{{1, {0, 0, 540, 960}}, {4, {100, 500, 160, 580}}, {2, {100, 100, 160, 180}},
                     {9, {400, 700, 420, 720}}, {3, {300, 100, 360, 180}}};
    EXPECT_TRUE(Compare(next));
    long long area = 0;
    for (const PixelBox& region : regions) area += region.Area();
    // Items 1, 2 and 3 keep their order, so only item 4 and the new item 9 count: 4800 + 400 =
    // 5200 pixels.
    const long long expected = PixelBox{100, 500, 160, 580}.Area() + PixelBox{400, 700, 420, 720}.Area();
    EXPECT_EQ(area, expected);
    Show(next);
    EXPECT_TRUE(Compare(table)) << "and back again";
    EXPECT_FALSE(regions.empty());
}

TEST_F(DamageTrackerTest, ChangesOverMostOfTheWindowAskForAWholeFrame) {
    Show(table);
    Frame changed = table;
    // Item 1 covers all 540 by 960 pixels, so its change alone leaves nothing to save.
    changed[0].first = 99;
    EXPECT_FALSE(Compare(changed));
}

TEST_F(DamageTrackerTest, ManySmallChangesBecomeAFewRegions) {
    Frame before;
    Frame after;
    for (int i = 0; i < 30; ++i) {
        // Six columns and five rows of 20 pixel squares, the last ending at (470, 780), inside the
        // window.
        const PixelBox box{(i % 6) * 90, (i / 6) * 190, (i % 6) * 90 + 20, (i / 6) * 190 + 20};
        before.push_back({static_cast<std::uint64_t>(100 + i), box});
        after.push_back({static_cast<std::uint64_t>(200 + i), box});
    }
    Show(before);
    EXPECT_TRUE(Compare(after));
    EXPECT_LE(regions.size(), static_cast<std::size_t>(DamageTracker::kMaxRegions));
    for (const auto& [digest, box] : after) {
        bool covered = false;
        // The intersection equals the box only when one region holds all of it; a box split
        // between two regions would fail.
        for (const PixelBox& region : regions) covered = covered || region.Intersection(box) == box;
        EXPECT_TRUE(covered) << "every change is inside some region";
    }
}

} // namespace
} // namespace App
