/*
 * Checks FillShape, which cuts a convex outline down to the given share of it, as a straight band
 * or as a sweep around the centre. Each test measures the cut outline's area and probes points
 * that must lie inside or outside it. The area shows that the amount is right, and the points show
 * that the correct side was kept, which area alone cannot tell.
 */
#include "app/render/FillShape.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace App {
namespace {

using Engine::FillMethod;
using Engine::Rect;
using Engine::Vector2;

// Centred on the origin and 100 on a side, so the square's area is 10000.
const Rect kBounds{-50.0f, -50.0f, 100.0f, 100.0f};

// Area of a fill: a fan from the centre for radial fills, the polygon itself otherwise.
float Area(const FilledShape& filled) { return std::fabs(SignedArea(filled.outline)); }

// Whether a point lies inside a fan outline (every corner seen from the centre).
bool Covers(const FilledShape& filled, Vector2 point) {
    const Polygon& outline = filled.outline;
    for (int i = 0; i < outline.Count(); ++i) {
        // The outline is split into triangles that share one corner: the centre for a fan,
        // otherwise the first corner, which works for convex outlines. An empty outline has no
        // triangles and covers nothing.
        const Vector2 a = filled.fanFromCentre ? filled.centre : outline[0];
        const Vector2 b = outline[i];
        const Vector2 c = outline[(i + 1) % outline.Count()];
        const auto cross = [](Vector2 o, Vector2 p, Vector2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
        const float d1 = cross(a, b, point);
        const float d2 = cross(b, c, point);
        const float d3 = cross(c, a, point);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
            // A triangle that has the shared corner twice has no area, and its sign test would
            // accept points along its line, so it is skipped.
            if (std::fabs(cross(a, b, c)) > 1e-3f) return true;
        }
    }
    return false;
}

struct LinearCase {
    FillMethod method;
    int origin;
    Vector2 kept;
    Vector2 cut;
};

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, KeepsTheBandFromItsOrigin) {
    const LinearCase& given = GetParam();
    const Polygon square = RoundedRectangle(kBounds, 0.0f, 0);
    const FilledShape filled = FillShape(square, kBounds, given.method, given.origin, true, 0.3f);
    EXPECT_FALSE(filled.fanFromCentre);
    // A share of 0.3 of 10000 is 3000. For the horizontal fill from origin 0 that is the band from
    // x = -50 to -20, which holds -40 but not 40.
    EXPECT_NEAR(Area(filled), 3000.0f, 0.01f);
    EXPECT_TRUE(Covers(filled, given.kept));
    EXPECT_FALSE(Covers(filled, given.cut));
}

INSTANTIATE_TEST_SUITE_P(Origins, LinearFill,
                         ::testing::Values(LinearCase{FillMethod::Horizontal, 0, {-40, 0}, {40, 0}},
                                           LinearCase{FillMethod::Horizontal, 1, {40, 0}, {-40, 0}},
                                           LinearCase{FillMethod::Vertical, 0, {0, -40}, {0, 40}},
                                           LinearCase{FillMethod::Vertical, 1, {0, 40}, {0, -40}}));

struct RadialCase {
    int origin;
    bool clockwise;
    // A point in the first quarter the fill sweeps, and one in the last quarter it leaves out.
    Vector2 first;
    Vector2 last;
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, SweepsFromItsOriginInItsDirection) {
    const RadialCase& given = GetParam();
    const Polygon disc = Ellipse(kBounds, 96);
    const float full = std::fabs(SignedArea(disc));
    for (const float amount : {0.1f, 0.25f, 0.5f, 0.7f, 0.95f}) {
        const FilledShape filled = FillShape(disc, kBounds, FillMethod::Radial360, given.origin, given.clockwise, amount);
        EXPECT_TRUE(filled.fanFromCentre);
        // Measured against the 96-sided disc itself, not a true circle. The tolerance of 1% of the
        // disc covers sweeps that end between two corners, as 0.1 * 96 = 9.6 does.
        EXPECT_NEAR(Area(filled), full * amount, full * 0.01f) << "amount " << amount;
    }
    const FilledShape quarter = FillShape(disc, kBounds, FillMethod::Radial360, given.origin, given.clockwise, 0.3f);
    EXPECT_TRUE(Covers(quarter, given.first));
    EXPECT_FALSE(Covers(quarter, given.last));
}

// With y up, origins 0 to 3 are the bottom, right, top and left. At 0.3 the sweep is 108 degrees:
// clockwise from the bottom it passes (-30, -20) after about 56 degrees but would need about 304
// to reach (30, -20).
INSTANTIATE_TEST_SUITE_P(
    OriginsAndDirections, RadialFill,
    ::testing::Values(RadialCase{0, true, {-30, -20}, {30, -20}}, RadialCase{0, false, {30, -20}, {-30, -20}},
                      RadialCase{1, true, {20, -30}, {20, 30}}, RadialCase{1, false, {20, 30}, {20, -30}},
                      RadialCase{2, true, {30, 20}, {-30, 20}}, RadialCase{3, true, {-20, 30}, {-20, -30}}));

TEST(FillShape, NothingAtZeroAndTheWholeShapeAtOne) {
    const Polygon disc = Ellipse(kBounds, 40);
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_EQ(FillShape(disc, kBounds, method, 0, true, 0.0f).outline.Count(), 0);
        EXPECT_EQ(FillShape(disc, kBounds, method, 0, true, std::nanf("")).outline.Count(), 0);
        const FilledShape whole = FillShape(disc, kBounds, method, 0, true, 1.0f);
        // A full radial fill gives back the plain outline, with no fan.
        EXPECT_FALSE(whole.fanFromCentre);
        EXPECT_EQ(whole.outline.Count(), disc.Count());
    }
}

} // namespace
} // namespace App
