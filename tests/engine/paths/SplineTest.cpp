/*
 * Checks that a spline turns a ratio from 0 to 1 into a share of its length, and that a cursor
 * puts an object at that ratio. The fixture gives each test a new world with a spline on one
 * object and a cursor on another; the two are unconnected until a test calls SetSpline. Control
 * points are local to the path object, so expected places are those points moved by its position.
 * Cursor results are read from the moved object's transform, either right after SetRatio or after
 * world steps where following or tweening is tested.
 */
#include "engine/paths/Spline.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {
namespace {

// Arc length between two ratios measured independently of the spline's own
// table: a fine walk along the curve's parameter, which is not the ratio.
float WalkedLength(const std::vector<Vector3>& walk, std::size_t from, std::size_t to) {
    // Adds the straight chords between the samples at the two indices; equal indices give zero.
    // Chords cut corners, so the sum comes close to the arc length only when the samples are
    // dense.
    float length = 0.0f;
    for (std::size_t i = from + 1; i <= to; ++i) length += Vector3::Distance(walk[i - 1], walk[i]);
    return length;
}

class Splines : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the world has to come before its
    // objects, and each object before the reference to its component.
    World world;
    GameObject& path = world.CreateObject("Path");
    Spline& spline = path.AddComponent<Spline>();
    GameObject& walker = world.CreateObject("Pioneer");
    SplineCursor& cursor = walker.AddComponent<SplineCursor>();

    // A winding path whose control points are far from evenly spaced: a
    // short hop, a long sweep, a tight turn, then a long straight run.
    void MakeUneven() {
        // The straight gaps are about 0.6, 6.6, 0.8 and 11.4, some 19.4 in all.
        spline.SetPoints({{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.3f}, {6.0f, 0.0f, 4.0f}, {6.5f, 0.0f, 4.6f}, {0.0f, 0.0f, 14.0f}});
    }
};

TEST_F(Splines, EqualRatiosAreEqualLengthsOnAnUnevenCurve) {
    MakeUneven();
    constexpr int steps = 10;
    std::vector<Vector3> marks;
    for (int i = 0; i <= steps; ++i) marks.push_back(spline.PointAt(static_cast<float>(i) / steps));
    EXPECT_EQ(marks.front(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(Vector3::Distance(marks.back(), {0.0f, 0.0f, 14.0f}), 0.0f, 1e-4f);

    // The length along the curve between neighbouring marks, by dense sampling.
    std::vector<Vector3> walk;
    std::vector<std::size_t> markAt;
    constexpr int dense = 20000;
    std::size_t next = 0;
    for (int i = 0; i <= dense; ++i) {
        walk.push_back(spline.PointAt(static_cast<float>(i) / dense));
        // Mark number next falls on dense sample next * 20000 / 10, so mark 3 is sample 6000. The
        // size check ends the search after the eleventh mark, and the ten pieces below need all
        // eleven indices.
        if (next < marks.size() && i == static_cast<int>(next) * dense / steps) {
            markAt.push_back(walk.size() - 1);
            ++next;
        }
    }
    const float total = WalkedLength(walk, 0, walk.size() - 1);
    EXPECT_NEAR(total, spline.Length(), spline.Length() * 1e-3f);
    for (int i = 0; i < steps; ++i) {
        const float piece = WalkedLength(walk, markAt[static_cast<std::size_t>(i)], markAt[static_cast<std::size_t>(i) + 1]);
        EXPECT_NEAR(piece, total / steps, total * 0.005f) << "piece " << i;
    }
}

TEST_F(Splines, EqualRatiosAreNotEqualCurveParametersThere) {
    // The uneven path's control points sit at parameters 0, 1, 2, 3, 4 of 4;
    // by length the third one (6, 0, 4) comes well before the half.
    MakeUneven();
    float nearest = std::numeric_limits<float>::max();
    float ratioThere = 0.0f;
    // A thousand steps over some 19.4 units lie about 0.02 apart, so the nearest sample should be
    // roughly 0.01 from the control point, inside the limit below.
    for (int i = 0; i <= 1000; ++i) {
        const float ratio = static_cast<float>(i) / 1000.0f;
        const float distance = Vector3::Distance(spline.PointAt(ratio), {6.0f, 0.0f, 4.0f});
        if (distance < nearest) {
            nearest = distance;
            ratioThere = ratio;
        }
    }
    EXPECT_LT(nearest, 0.02f) << "the curve passes through its control points";
    // By straight gaps the third point lies at 7.2 of 19.4, a ratio near 0.37. Read as a curve
    // parameter, it would be 2 of 4, or 0.5, and fail here.
    EXPECT_LT(ratioThere, 0.45f);
    EXPECT_GT(ratioThere, 0.3f);
}

TEST_F(Splines, RatiosAreClampedAndNotANumberIsTheStart) {
    // On a straight path of length 10 the expected z is ten times the clamped ratio.
    spline.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    const struct {
        float given;
        float z;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 2.5f}, {1.0f, 10.0f}, {7.0f, 10.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 10.0f}};
    cursor.SetSpline(&spline);
    for (const auto& c : cases) {
        EXPECT_NEAR(spline.PointAt(c.given).z, c.z, 1e-4f) << c.given;
        cursor.SetRatio(c.given);
        EXPECT_NEAR(walker.GetTransform().Position().z, c.z, 1e-4f) << c.given;
        // Comparisons with NaN are false, so a cursor that kept the NaN it was given would fail
        // here too.
        EXPECT_GE(cursor.Ratio(), 0.0f);
        EXPECT_LE(cursor.Ratio(), 1.0f);
    }
}

TEST_F(Splines, APathOfOnePointIsThatPointAndOneOfNoneIsTheObject) {
    // No points have been set yet, so the result must be the object's own position.
    path.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    EXPECT_EQ(spline.PointAt(0.5f), (Vector3{2.0f, 0.0f, 3.0f}));
    spline.SetPoints({{1.0f, 1.0f, 1.0f}});
    for (const float ratio : {0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(spline.PointAt(ratio), (Vector3{3.0f, 1.0f, 4.0f}));
        // A single point has no tangent, and normalising a zero vector by dividing would give NaN;
        // the direction only has to be finite.
        const Vector3 direction = spline.DirectionAt(ratio);
        EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z));
    }
    EXPECT_EQ(spline.Length(), 0.0f);
    spline.SetPoints({{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(spline.PointAt(0.7f), (Vector3{3.0f, 1.0f, 4.0f})) << "repeats of one point are one point";
}

TEST_F(Splines, PointsThatAreNotFiniteAreLeftOutWithAWarning) {
    LogCapture log;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    spline.SetPoints({{0.0f, 0.0f, 0.0f}, {nan, 0.0f, 1.0f}, {0.0f, 0.0f, 4.0f}});
    EXPECT_EQ(spline.Points().size(), 2u);
    EXPECT_TRUE(log.Contains("not finite", LogLevel::Warning));
    // With the middle point dropped, a straight run from z 0 to z 4 remains, and its half is 2.
    EXPECT_NEAR(spline.PointAt(0.5f).z, 2.0f, 1e-4f);
}

TEST_F(Splines, TheCursorFollowsTheSplinesTransformAndCanFaceAlong) {
    spline.SetPoints({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
    cursor.SetSpline(&spline);
    cursor.SetFacesAlong(true);
    cursor.SetRatio(0.5f);
    EXPECT_NEAR(walker.GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(walker.GetTransform().Forward().x, 1.0f, 1e-4f);

    // Only the path moves here and the ratio stays the same, so the step alone has to carry the
    // walker along.
    path.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    world.Step();
    EXPECT_NEAR(walker.GetTransform().Position().z, 20.0f, 1e-4f);
}

TEST_F(Splines, TheCursorMovesAnotherObjectAndStopsWhenItIsGone) {
    GameObject& figure = world.CreateObject("Figure");
    spline.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f}});
    cursor.SetSpline(&spline);
    cursor.SetMovedObject(&figure);
    cursor.SetRatio(0.75f);
    EXPECT_NEAR(figure.GetTransform().Position().z, 6.0f, 1e-4f);
    // The cursor's own object must stay put while another one is being moved.
    EXPECT_EQ(walker.GetTransform().Position().z, 0.0f);
    world.Destroy(figure);
    world.Step();
    // A cursor that fell back to its own object once the figure was gone would now move the walker
    // to z 8.
    cursor.SetRatio(1.0f);
    world.Step();
    EXPECT_EQ(cursor.MovedObject(), nullptr);
    EXPECT_EQ(walker.GetTransform().Position().z, 0.0f);
}

TEST_F(Splines, TheRatioTweensOnTheFixedStepByLength) {
    MakeUneven();
    cursor.SetSpline(&spline);
    // Linear ease keeps the ratio equal to the share of time gone, so 30 of the 60 steps in one
    // second give 0.5.
    cursor.TweenRatio(1.0f, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_NEAR(cursor.Ratio(), 0.5f, 1e-4f);
    const Vector3 halfway = spline.PointAt(0.5f);
    EXPECT_NEAR(Vector3::Distance(walker.GetTransform().Position(), halfway), 0.0f, 1e-4f);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_NEAR(Vector3::Distance(walker.GetTransform().Position(), {0.0f, 0.0f, 14.0f}), 0.0f, 1e-3f);
}

TEST_F(Splines, SamplesAreEvenlySpacedWorldPoints) {
    spline.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 9.0f}});
    path.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    std::vector<Vector3> samples;
    spline.Sample(4, samples);
    ASSERT_EQ(samples.size(), 4u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Four samples include both ends and leave three gaps, so 9 units are split into steps of
        // 3. The x of 1 comes from the path object's position.
        EXPECT_NEAR(samples[i].z, 3.0f * static_cast<float>(i), 1e-4f);
        EXPECT_FLOAT_EQ(samples[i].x, 1.0f);
    }
    // The vector still holds four samples, so a size of 2 also shows that Sample replaces the old
    // contents instead of adding to them.
    spline.Sample(0, samples);
    EXPECT_EQ(samples.size(), 2u) << "at least both ends";
}

} // namespace
} // namespace Engine
