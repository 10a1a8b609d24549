#include "app/render/PaintersOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace App {
namespace {

using Engine::Vector3;

// A box covering the same window rectangle as every other, so that each
// pair is ordered.
DepthItem Box(Vector3 low, Vector3 high, float depth) { return {low, high, depth, {0.0f, 0.0f, 100.0f, 100.0f}}; }

const Vector3 kAboveAndBehindThePlayer{0.0f, 12.0f, -6.0f};

TEST(PaintersOrder, TheTableComesFirstEvenWhenItsCentreIsNearer) {
    const std::vector<DepthItem> items{Box({-0.5f, 0.0f, 4.0f}, {0.5f, 0.06f, 5.4f}, 14.0f),
                                       Box({-6.0f, 0.0f, -8.0f}, {6.0f, 0.0f, 8.0f}, 10.0f)};
    PaintersOrder sorter;
    std::vector<int> order;
    sorter.Sort(items, kAboveAndBehindThePlayer, order);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST(PaintersOrder, AStackIsPaintedFromTheBottomCardUp) {
    // Each card lies higher and further from the player than the one before,
    // so its centre is farther from the eye, yet it covers the one below.
    std::vector<DepthItem> items;
    for (int i = 0; i < 4; ++i) {
        const float y = 0.08f * static_cast<float>(i);
        const float z = 0.6f * static_cast<float>(i);
        items.push_back(Box({-0.5f, y, z - 0.7f}, {0.5f, y + 0.06f, z + 0.7f}, 10.0f + 0.5f * static_cast<float>(i)));
    }
    PaintersOrder sorter;
    std::vector<int> order;
    sorter.Sort(items, kAboveAndBehindThePlayer, order);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(PaintersOrder, FromBelowTheOrderTurnsRound) {
    const std::vector<DepthItem> items{Box({0, 0, 0}, {1, 0.1f, 1}, 5.0f), Box({0, 0.5f, 0}, {1, 0.6f, 1}, 5.0f)};
    PaintersOrder sorter;
    std::vector<int> order;
    sorter.Sort(items, {0.5f, 10.0f, 0.5f}, order);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    sorter.Sort(items, {0.5f, -10.0f, 0.5f}, order);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST(PaintersOrder, TangledOrApartOnTheWindowFallsBackToDepth) {
    // Two boxes through each other, and a third that shares no pixel with them.
    std::vector<DepthItem> items{Box({0, 0, 0}, {2, 2, 2}, 3.0f), Box({1, 1, 1}, {3, 3, 3}, 7.0f),
                                 {{0, 5, 0}, {1, 6, 1}, 1.0f, {500.0f, 500.0f, 10.0f, 10.0f}}};
    PaintersOrder sorter;
    std::vector<int> order;
    sorter.Sort(items, kAboveAndBehindThePlayer, order);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
}

TEST(PaintersOrder, EveryItemOnceEvenWhenTheConstraintsCycle) {
    // A before B across x, B before C across y, C before A across z: no
    // order satisfies all three, so the farthest one starts and the rest follow.
    const std::vector<DepthItem> items{Box({0, 0, 2}, {1, 3, 3}, 3.0f), Box({2, 0, 0}, {3, 1, 3}, 2.0f),
                                       Box({0, 2, 0}, {3, 3, 1}, 1.0f)};
    PaintersOrder sorter;
    std::vector<int> order;
    sorter.Sort(items, {10.0f, 10.0f, 10.0f}, order);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(PaintersOrder, SeparatedOrderNamesTheSideOfTheEye) {
    const DepthItem low = Box({0, 0, 0}, {1, 1, 1}, 0.0f);
    const DepthItem high = Box({0, 2, 0}, {1, 3, 1}, 0.0f);
    EXPECT_EQ(SeparatedOrder(low, high, {0, 10, 0}), 1);
    EXPECT_EQ(SeparatedOrder(high, low, {0, 10, 0}), -1);
    EXPECT_EQ(SeparatedOrder(low, high, {0, 1.2f, 0}), -1) << "the eye just above the low box sees it in front";
    EXPECT_EQ(SeparatedOrder(low, Box({0.5f, 0.5f, 0.5f}, {2, 2, 2}, 0.0f), {0, 10, 0}), 0);
}

} // namespace
} // namespace App
