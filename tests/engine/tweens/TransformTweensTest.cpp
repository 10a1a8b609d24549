/*
 * Runs the transform tweens on a card in a stepped world and checks the position, rotation or
 * scale they leave. Some tests step to a chosen moment and compare. Those about the course of a
 * motion, such as punches, shakes and jumps, gather a sample after each frame and search the
 * samples for peaks. Where an exact value in mid-motion is expected the ease is set to linear, so
 * half the time means half the way.
 */
#include "TweenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

class TransformTweens : public TweenFixture {
protected:
    // The world belongs to the base fixture, so it exists before this initializer runs.
    Transform& card = world.CreateObject("card").GetTransform();

    // Samples the card every frame for the given seconds.
    template <class Read>
    std::vector<Vector3> Track(float seconds, Read read) {
        std::vector<Vector3> samples;
        // Rounded, because a quotient just under a whole number would lose a frame in a plain
        // cast. Sample i is taken after frame i + 1, so index 29 shows the card at 0.5 s.
        const auto frames = static_cast<int>(std::lround(seconds / FixedStep));
        for (int i = 0; i < frames; ++i) {
            world.Step();
            samples.push_back(read(card));
        }
        return samples;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations are compared by the angle between them, not by component, since a quaternion and its
// negative are the same rotation.
float TurnedAngle(const Quaternion& from, const Quaternion& to) { return Quaternion::Angle(from, to); }

TEST_F(TransformTweens, MovesInWorldOrLocalSpaceUnderAParent) {
    Transform& deck = world.CreateObject("deck").GetTransform();
    // With the parent at x = 10 the two spaces differ by 10 along x: local (0, 2, 0) is (10, 2, 0)
    // in the world, and the world's origin is local x = -10.
    deck.SetPosition({10.0f, 0.0f, 0.0f});
    card.SetParent(&deck, false);
    Tweens::LocalMove(card, {0.0f, 2.0f, 0.0f}, 0.5f);
    Seconds(0.5f);
    ExpectNear(card.Position(), {10.0f, 2.0f, 0.0f});
    Tweens::Move(card, {0.0f, 0.0f, 0.0f}, 0.5f);
    Seconds(0.5f);
    ExpectNear(card.LocalPosition(), {-10.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweens, AxisTweensLeaveTheOtherAxesToOtherTweens) {
    // Four tweens share one transform at the same time. Each must write its own axis only, or it
    // would put back an old value on an axis another one is moving. With no parent, MoveZ in world
    // space ends on the same local z.
    Tweens::LocalMoveY(card, 0.5f, 0.2f);
    Tweens::LocalMoveX(card, -0.1f, 0.2f);
    Tweens::ScaleX(card, 0.95f, 0.2f);
    Tweens::MoveZ(card, 3.0f, 0.2f);
    Seconds(0.2f);
    ExpectNear(card.LocalPosition(), {-0.1f, 0.5f, 3.0f});
    ExpectNear(card.LocalScale(), {0.95f, 1.0f, 1.0f});
}

TEST_F(TransformTweens, BeyondThreeSixtyTurnsEveryDegree) {
    // Two full turns about y: half way the card has turned 360 degrees.
    Tweens::LocalRotate(card, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // A quarter of 720 is 180 degrees, so the card faces backwards. This check shows the turning:
    // after 360 and 720 degrees the card looks as it did at the start.
    Seconds(0.25f);
    ExpectNear(card.LocalRotation() * Vector3::Forward(), {0.0f, 0.0f, -1.0f});
    Seconds(0.25f);
    EXPECT_NEAR(TurnedAngle(card.LocalRotation(), Quaternion::Identity()), 0.0f, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(TurnedAngle(card.LocalRotation(), Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(TransformTweens, FastRotationTakesTheShortWayRound) {
    // From 350 to 10 is 20 degrees by the short way, and half of that ends at 360, the identity.
    card.SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tweens::LocalRotate(card, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(TurnedAngle(card.LocalRotation(), Quaternion::Identity()), 0.0f, 0.05f) << "through 0, not through 180";
}

TEST_F(TransformTweens, RelativeIncrementalSpinKeepsTurning) {
    // An endless spin of 180 degrees per loop, each loop going on from the last.
    Tweens::LocalRotate(card, {0.0f, 0.0f, 180.0f}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental);
    // Two and a half loops of 180 degrees make 450, a full turn and 90 more.
    Seconds(2.5f);
    EXPECT_NEAR(TurnedAngle(card.LocalRotation(), Quaternion::Euler(0.0f, 0.0f, 90.0f)), 0.0f, 0.05f);
}

TEST_F(TransformTweens, QuaternionRotationTurnsTheShortestWay) {
    const Quaternion halfTurn = Quaternion::AngleAxis(90.0f, Vector3::Up());
    // The target is 90 degrees from the start, so half the time gives 45.
    Tweens::Rotate(card, halfTurn, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(TurnedAngle(card.Rotation(), Quaternion::Identity()), 45.0f, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(TurnedAngle(card.Rotation(), halfTurn), 0.0f, 0.05f);
}

TEST_F(TransformTweens, PathPassesThroughEveryWaypointAndEndsOnTheLast) {
    const std::vector<Vector3> waypoints{{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, {3.0f, 0.0f, 1.0f}};
    Tweens::Path(card, waypoints, 1.0f).SetEase(Ease::Linear);
    const std::vector<Vector3> samples = Track(1.0f, [](const Transform& t) { return t.Position(); });
    // Every waypoint is passed within the distance of one frame's move.
    for (const Vector3& waypoint : waypoints) {
        // A waypoint may fall between two frames, so the nearest sample is taken. The straight
        // legs measure about 2.24 and 3, some 0.09 a frame over 60 frames, and the limit of 0.15
        // leaves room above that.
        const auto nearest = std::min_element(samples.begin(), samples.end(), [&waypoint](const Vector3& p, const Vector3& q) {
            return Vector3::Distance(p, waypoint) < Vector3::Distance(q, waypoint);
        });
        EXPECT_LT(Vector3::Distance(*nearest, waypoint), 0.15f);
    }
    ExpectNear(samples.back(), waypoints.back());
}

TEST_F(TransformTweens, PathMovesAtAnEvenSpeed) {
    // The legs are uneven on purpose: 1, 0.5 and 2.5 long, 4 in all. Half the time must give x =
    // 2, half the length; equal time for each leg would give about 1.25.
    Tweens::Path(card, {{1.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(card.Position().x, 2.0f, 0.05f);
}

TEST_F(TransformTweens, ClosedLocalPathComesBackToTheStart) {
    card.SetLocalPosition({1.0f, 1.0f, 0.0f});
    // The last argument closes the path. The start isn't among the waypoints, yet the card must
    // end there and not on (2, 2, 0).
    Tweens::LocalPath(card, {{2.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, 1.0f, true);
    Seconds(1.0f);
    ExpectNear(card.LocalPosition(), {1.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweens, PunchReachesItsSizeAndReturnsToRest) {
    card.SetLocalScale({1.0f, 1.0f, 1.0f});
    Tweens::PunchScale(card, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 0.5f).SetEase(Ease::Linear);
    const std::vector<Vector3> samples = Track(0.5f, [](const Transform& t) { return t.LocalScale(); });
    // The three axes are punched alike, so x stands for all of them. The peak is 1 + 0.2, and at
    // elasticity 0.5 a back swing goes at most 0.1 below rest, hence the bound of 0.9.
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end(),
                                                 [](const Vector3& p, const Vector3& q) { return p.x < q.x; });
    EXPECT_NEAR(high->x, 1.2f, 0.02f);
    EXPECT_LT(low->x, 1.0f) << "elasticity swings it back past rest";
    EXPECT_GT(low->x, 0.9f) << "by at most half the punch";
    // Held to a tight tolerance, because any remainder would add up over repeated punches.
    ExpectNear(samples.back(), {1.0f, 1.0f, 1.0f}, 1e-5f);
}

TEST_F(TransformTweens, PunchRotationReturnsToTheStartRotation) {
    card.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const Quaternion rest = card.LocalRotation();
    Tweens::PunchRotation(card, {0.0f, 0.0f, 35.0f}, 0.6f, 10, 1.0f);
    // Half way the card only has to be off its rest. The end must bring it back to the 30 degrees
    // it had, not to the identity.
    Seconds(0.3f);
    EXPECT_GT(TurnedAngle(card.LocalRotation(), rest), 0.1f);
    Seconds(0.3f);
    EXPECT_NEAR(TurnedAngle(card.LocalRotation(), rest), 0.0f, 0.01f);
}

TEST_F(TransformTweens, ShakeIsTheSameForTheSameSeedAndEndsAtRest) {
    // Each run makes a world of its own and seeds it before the shake, so no earlier draw can
    // change the path. The 48 frames are the whole 0.8 s, which makes the last entry the state at
    // rest.
    const auto shake = [](std::uint64_t seed) {
        World seeded;
        seeded.Random().InitState(seed);
        Transform& button = seeded.CreateObject("button").GetTransform();
        Tweens::ShakePosition(button, 0.8f, 10.0f, 10, 90.0f, true);
        std::vector<Vector3> path;
        for (int i = 0; i < 48; ++i) {
            seeded.Step();
            path.push_back(button.LocalPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = shake(7);
    EXPECT_EQ(first, shake(7));
    EXPECT_NE(first, shake(8));
    const float widest = std::max_element(first.begin(), first.end(), [](const Vector3& p, const Vector3& q) {
                             return p.Magnitude() < q.Magnitude();
                         })->Magnitude();
    EXPECT_GT(widest, 3.0f);
    // A strength of 10 on each of three axes can reach the corner of a cube at most, 10 times the
    // root of 3 or about 17.3. The lower bound catches a shake that hardly moves.
    EXPECT_LE(widest, 10.0f * std::sqrt(3.0f));
    ExpectNear(first.back(), Vector3::Zero(), 1e-5f);
}

TEST_F(TransformTweens, FadingShakeShrinksTowardsItsEnd) {
    Tweens::ShakeRotation(card, 1.0f, Vector3{0.0f, 0.0f, 12.0f}, 10, 0.0f, true).SetEase(Ease::Linear);
    const std::vector<Vector3> samples = Track(1.0f, [](const Transform& t) {
        // Wrapped so that a small turn the other way counts as a small angle and not as one near
        // 360.
        return Vector3{0.0f, 0.0f, Mathf::WrapAngle(t.LocalEulerAngles().z)};
    });
    const auto widest = [&samples](std::size_t from, std::size_t to) {
        float most = 0.0f;
        for (std::size_t i = from; i < to; ++i) most = std::max(most, std::fabs(samples[i].z));
        return most;
    };
    // Compares the first quarter second with the last, 15 samples each, so that single swings
    // don't decide it.
    EXPECT_GT(widest(0, 15), 2.0f * widest(45, 60));
    EXPECT_NEAR(samples.back().z, 0.0f, 1e-3f);
}

TEST_F(TransformTweens, JumpEndsOnTargetAndPeaksAtItsPower) {
    card.SetPosition({0.0f, 1.0f, 0.0f});
    Tweens::Jump(card, {4.0f, 1.0f, 2.0f}, 2.5f, 1, 1.0f).SetEase(Ease::Linear);
    const std::vector<Vector3> samples = Track(1.0f, [](const Transform& t) { return t.Position(); });
    // Start and end both lie at y = 1, so the height of the arc simply adds to 1. Adding 1 to the
    // index below turns it into the number of frames played.
    const auto highest = std::max_element(samples.begin(), samples.end(), [](const Vector3& p, const Vector3& q) { return p.y < q.y; });
    EXPECT_NEAR(highest->y, 1.0f + 2.5f, 0.01f);
    EXPECT_NEAR(static_cast<float>(highest - samples.begin() + 1) / 60.0f, 0.5f, 1.0f / 60.0f) << "the top is half way";
    EXPECT_NEAR(samples[29].x, 2.0f, 0.01f) << "the other axes move linearly";
    ExpectNear(samples.back(), {4.0f, 1.0f, 2.0f}, 1e-4f);
}

TEST_F(TransformTweens, JumpsAlongAnotherAxisAndTheOtherWay) {
    // Two cards trading places inside a deck arc on opposite sides of it.
    Transform& other = world.CreateObject("other").GetTransform();
    other.SetLocalPosition({1.0f, 0.0f, 0.0f});
    Tweens::LocalJump(card, {1.0f, 0.0f, 0.0f}, 1.3f, 2, 0.6f, Axis::Z).SetEase(Ease::Linear);
    Tweens::LocalJump(other, {0.0f, 0.0f, 0.0f}, -1.3f, 2, 0.6f, Axis::Z).SetEase(Ease::Linear);
    // Two jumps in 0.6 s take 0.3 s each, so the first one peaks at 0.15 s. The negative power
    // turns the other card's arc to the far side of the axis.
    Seconds(0.15f);
    EXPECT_NEAR(card.LocalPosition().z, 1.3f, 0.01f) << "the top of the first of two jumps";
    EXPECT_NEAR(other.LocalPosition().z, -1.3f, 0.01f);
    Seconds(0.45f);
    ExpectNear(card.LocalPosition(), {1.0f, 0.0f, 0.0f}, 1e-4f);
    ExpectNear(other.LocalPosition(), {0.0f, 0.0f, 0.0f}, 1e-4f);
}

} // namespace
} // namespace Engine
