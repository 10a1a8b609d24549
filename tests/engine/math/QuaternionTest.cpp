/*
 * Checks the order and handedness of rotations, the conversion to Euler angles and back, looking
 * along a direction, and interpolation. Results are compared by what a rotation does to vectors or
 * by the angle between two rotations, since different angles or components can describe the same
 * turn.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
    const Vector3 v{0.3f, -1.2f, 2.5f};
    const Quaternion combined = Quaternion::Euler(10.0f, 25.0f, -30.0f);
    // The innermost product acts first: -30 degrees about z, then 10 about x, then 25 about y.
    // Another order would give a different vector.
    const Vector3 stepwise = Quaternion::AngleAxis(25.0f, Vector3::Up()) *
                             (Quaternion::AngleAxis(10.0f, Vector3::Right()) *
                              (Quaternion::AngleAxis(-30.0f, Vector3::Forward()) * v));
    ExpectNear(combined * v, stepwise);
}

TEST(Quaternion, QuarterTurnsMoveAxesTheLeftHandedWay) {
    // Left-handed, y up: a quarter turn about y takes forward to right.
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward(), -Vector3::Up());
    ExpectNear(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10.0f, 0.0f, 30.0f}, {350.0f, 200.0f, 15.0f}, {45.0f, 90.0f, 270.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        // The returned angles may differ from the input and still be right, so the test measures
        // the turn between both quaternions.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << angles.x << "," << angles.y << "," << angles.z;
    }
}

TEST(Quaternion, EulerAnglesSurviveGimbalLock) {
    // With x at 90 degrees the y and z turns share one axis, so their separate values cannot be
    // recovered, only the combined rotation.
    const Quaternion q = Quaternion::Euler(90.0f, 40.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.EulerAngles())), 0.1f);
}

TEST(Quaternion, LookRotationPointsForwardAlongDirection) {
    const Vector3 direction = Vector3{1.0f, 2.0f, -3.0f}.Normalized();
    ExpectNear(Quaternion::LookRotation(direction) * Vector3::Forward(), direction);
    // Looking straight up is the special case where the direction is parallel to the usual up
    // axis.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(Quaternion, SlerpHalfwayIsHalfTheAngle) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0.0f, 120.0f, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, to, 0.5f)), 60.0f, 0.01f);
}

} // namespace
} // namespace Engine
