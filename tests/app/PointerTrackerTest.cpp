/*
 * Turns window positions into screen points measured from the bottom, and gives fingers small
 * pointer ids. An id is taken when a finger goes down, can be looked up while it stays down, and
 * is free for another finger once it lifts.
 */
#include "app/runtime/PointerTracker.h"

#include <gtest/gtest.h>

namespace App {
namespace {

TEST(PointerTracker, WindowRowsBecomeScreenPointsFromTheBottom) {
    const Engine::Vector2 top = PointerTracker::ToScreenPoint({10.0f, 0.0f}, 960.0f);
    const Engine::Vector2 bottom = PointerTracker::ToScreenPoint({10.0f, 960.0f}, 960.0f);
    // The height is 960, so row 0 becomes 960 - 0 = 960 and row 960 becomes 0.
    EXPECT_FLOAT_EQ(top.y, 960.0f);
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    EXPECT_FLOAT_EQ(PointerTracker::ToScreenPoint({33.0f, 200.0f}, 960.0f).x, 33.0f);
}

TEST(PointerTracker, EachFingerKeepsTheLowestFreeIdUntilItLifts) {
    PointerTracker tracker;
    EXPECT_EQ(tracker.FingerDown(900), 0);
    EXPECT_EQ(tracker.FingerDown(901), 1);
    EXPECT_EQ(tracker.FingerDown(900), 0) << "a finger that never lifted keeps its id";
    EXPECT_EQ(tracker.FingerOf(901), 1);
    EXPECT_EQ(tracker.FingerUp(900), 0);
    EXPECT_FALSE(tracker.FingerOf(900));
    EXPECT_EQ(tracker.FingerDown(902), 0) << "the freed id is the lowest free one";
    EXPECT_FALSE(tracker.FingerUp(777)) << "a finger never seen has no id";
}

TEST(PointerTracker, FingersBeyondTheTrackedPointersGetNoId) {
    PointerTracker tracker;
    // Takes ids 0 to MaxPointers - 1 in order, leaving none for the next finger.
    for (int finger = 0; finger < Engine::Input::MaxPointers; ++finger) EXPECT_EQ(tracker.FingerDown(finger), finger);
    EXPECT_FALSE(tracker.FingerDown(Engine::Input::MaxPointers));
    EXPECT_FALSE(tracker.FingerOf(Engine::Input::MaxPointers));
}

} // namespace
} // namespace App
