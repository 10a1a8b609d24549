/*
 * Checks how a callable held in an InplaceFunction is called, moved, replaced and dropped, with a
 * shared_ptr's use count showing when its capture lives and ends.
 */
#include "engine/tweens/InplaceFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

using Callback = InplaceFunction<int(int), 32>;

TEST(InplaceFunction, CallsMovesAndDropsItsCaptures) {
    auto shared = std::make_shared<int>(5);
    Callback first([shared](int x) { return *shared + x; });
    // One for the local pointer, one for the lambda's copy.
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_EQ(first(1), 6);

    Callback second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second(2), 7);
    EXPECT_EQ(shared.use_count(), 2) << "moved, not copied";

    second = Callback([](int x) { return -x; });
    EXPECT_EQ(shared.use_count(), 1) << "replacing a callable ends the old captures";
    EXPECT_EQ(second(3), -3);
    second.Reset();
    EXPECT_FALSE(second);
}

TEST(InplaceFunction, MutableCapturesKeepTheirStateBetweenCalls) {
    // The count lives in the stored lambda: 0 + 2 = 2, then 2 + 3 = 5.
    Callback counter([count = 0](int step) mutable { return count += step; });
    counter(2);
    EXPECT_EQ(counter(3), 5);
}

} // namespace
} // namespace Engine
