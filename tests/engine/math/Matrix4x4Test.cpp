/*
 * Checks matrix building, inversion, viewing and projection by sending known points through the
 * result. Expected values are worked out by hand or follow from an identity, such as an inverse
 * times its matrix, and are compared within a small tolerance because of float rounding.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Matrix4x4, TrsPlacesPointsLikeScaleThenTurnThenMove) {
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Matrix4x4 placement = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, turn, {2.0f, 2.0f, 2.0f});
    // +x scaled to 2, turned a quarter about y (x goes to -z), then moved.
    ExpectNear(placement.MultiplyPoint3x4({1.0f, 0.0f, 0.0f}), {1.0f, 2.0f, 1.0f});
    // A vector is scaled and turned but not moved, so the translation of (1, 2, 3) has no part in
    // this result.
    ExpectNear(placement.MultiplyVector({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -2.0f});
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    const Matrix4x4 placement =
        Matrix4x4::TRS({-4.0f, 0.5f, 9.0f}, Quaternion::Euler(30.0f, -70.0f, 12.0f), {1.5f, 0.5f, 3.0f});
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 0.46f, 0.3f, 100.0f);
    // The second matrix includes a projection, so the inverse must also handle a bottom row that
    // is not 0, 0, 0, 1.
    for (const Matrix4x4& matrix : {placement, projection * placement}) {
        const std::optional<Matrix4x4> inverse = matrix.Inverse();
        ASSERT_TRUE(inverse.has_value());
        const Matrix4x4 product = *inverse * matrix;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_NEAR(product.m[row][column], row == column ? 1.0f : 0.0f, 1e-4f);
            }
        }
    }
}

TEST(Matrix4x4, SingularMatrixHasNoInverse) {
    // A zero scale on y flattens space onto a plane. Height is lost, the determinant is 0, and the
    // result is an empty optional.
    const Matrix4x4 flat = Matrix4x4::TRS({}, Quaternion::Identity(), {1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(flat.Inverse().has_value());
}

TEST(Matrix4x4, LookAtPutsTheTargetStraightAhead) {
    const Vector3 eye{3.0f, 4.0f, -5.0f};
    const Vector3 target{-1.0f, 0.0f, 2.0f};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    ExpectNear(view.MultiplyPoint3x4(eye), Vector3::Zero());
    ExpectNear(view.MultiplyPoint3x4(target), {0.0f, 0.0f, Vector3::Distance(eye, target)});
}

TEST(Matrix4x4, PerspectiveMapsTheClipPlanesToMinusOneAndOne) {
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, 1.0f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, 10.0f}).z, 1.0f, 1e-5f);
    // At 90 degrees the view's half-width equals the depth, so x = 5 at depth 5 lies exactly on
    // the edge, at 1 after the division by w.
    EXPECT_NEAR(projection.MultiplyPoint({5.0f, 5.0f, 5.0f}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(projection.W({0.0f, 0.0f, 7.0f}), 7.0f, 1e-5f);
}

} // namespace
} // namespace Engine
