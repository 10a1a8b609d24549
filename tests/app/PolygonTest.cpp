/*
 * Checks the outline helpers mostly through signed area, comparing it with areas worked out by
 * hand. Since the expected areas are positive, a result wound the wrong way fails as well as one
 * of the wrong size. Radius-zero rounded rectangles serve as plain input for clipping and
 * offsetting.
 */
#include "app/render/Polygon.h"

#include "app/render/PrimitiveFaces.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace App {
namespace {

using Engine::Rect;
using Engine::Vector2;

TEST(Polygon, RoundedRectangleHasTheAreaOfItsCornersCutRound) {
    const Rect rect{-50.0f, -20.0f, 100.0f, 40.0f};
    const float radius = 10.0f;
    // Each corner square of side 10 loses what lies outside its quarter circle, together (4 - pi)
    // * 100, or about 86 of the 4000. Straight segments only approximate the arcs, hence the
    // tolerance.
    const float exact = rect.width * rect.height - (4.0f - Engine::Mathf::Pi) * radius * radius;
    EXPECT_NEAR(SignedArea(RoundedRectangle(rect, radius, 16)), exact, exact * 0.002f);
    EXPECT_FLOAT_EQ(SignedArea(RoundedRectangle(rect, 0.0f, 4)), 4000.0f);
    // A radius beyond half the short side makes a capsule, not a bow tie.
    const float capsule = 60.0f * 40.0f + Engine::Mathf::Pi * 20.0f * 20.0f;
    EXPECT_NEAR(SignedArea(RoundedRectangle(rect, 500.0f, 16)), capsule, capsule * 0.002f);
}

TEST(Polygon, ClippingKeepsTheSideTheNormalPointsTo) {
    const Polygon square = RoundedRectangle({0, 0, 10, 10}, 0.0f, 0);
    // The line x = 3 splits the square into parts 3 and 7 wide; the normal towards +x keeps the 7
    // by 10 part.
    EXPECT_FLOAT_EQ(SignedArea(square.ClippedBy({3.0f, 0.0f}, {1.0f, 0.0f})), 70.0f);
    EXPECT_FLOAT_EQ(SignedArea(square.ClippedBy({3.0f, 0.0f}, {-1.0f, 0.0f})), 30.0f);
    EXPECT_EQ(square.ClippedBy({20.0f, 0.0f}, {1.0f, 0.0f}).Count(), 0);
}

TEST(Polygon, OffsetMovesEveryEdgeByTheDistance) {
    const Polygon square = RoundedRectangle({0, 0, 10, 10}, 0.0f, 0);
    // Both sides move, so 10 grows to 12. Corners stay sharp: rounded ones would give about 143.1.
    EXPECT_NEAR(SignedArea(Offset(square, 1.0f)), 144.0f, 1e-3f);
    EXPECT_NEAR(SignedArea(Offset(square, -1.0f)), 64.0f, 1e-3f);
    // However deep the inset, a thin shape never turns inside out.
    const Polygon thin = RoundedRectangle({0, 0, 10, 2}, 0.0f, 0);
    EXPECT_GT(SignedArea(Offset(thin, -5.0f)), 0.0f);
}

TEST(Polygon, HullOfScatteredPointsIsTheirOuterRing) {
    Polygon points;
    // The points (2, 1), (1, 3) and (2, 2) lie inside the 4 by 4 square and must be dropped.
    for (const Vector2 point : {Vector2{0, 0}, Vector2{4, 0}, Vector2{2, 1}, Vector2{4, 4}, Vector2{1, 3}, Vector2{0, 4}, Vector2{2, 2}}) {
        points.Add(point);
    }
    const Polygon hull = ConvexHull(points);
    EXPECT_EQ(hull.Count(), 4);
    EXPECT_FLOAT_EQ(SignedArea(hull), 16.0f);
}

TEST(Polygon, CardOutlineKeepsItsCornersRoundInTheWorld) {
    // A card 1 wide and 1.4 long: in local units the corner is an ellipse,
    // in the world a circle.
    const Engine::Vector3 scale{1.0f, 0.06f, 1.4f};
    const Polygon local = CardOutline(scale, 0.12f, 0.0f, 8);
    Polygon world;
    // The outline's second coordinate runs along the card's length, so it is scaled by z.
    for (const Vector2& point : local) world.Add({point.x * scale.x, point.y * scale.z});
    const float exact = 1.0f * 1.4f - (4.0f - Engine::Mathf::Pi) * 0.12f * 0.12f;
    EXPECT_NEAR(SignedArea(world), exact, 0.002f);
    const Polygon inset = CardOutline(scale, 0.12f, 0.05f, 8);
    // An inset of 0.05 on each side leaves 0.9 by 1.3 and shrinks the corner radius from 0.12 to
    // 0.07.
    EXPECT_NEAR(SignedArea(inset) * scale.x * scale.z, 0.9f * 1.3f - (4.0f - Engine::Mathf::Pi) * 0.07f * 0.07f, 0.002f);
}

} // namespace
} // namespace App
