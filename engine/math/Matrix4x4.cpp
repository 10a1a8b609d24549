/*
 * Builds placement, view and projection matrices, and combines, inverts and applies them.
 * Translation sits in the fourth column and the projective terms in the fourth row, so
 * MultiplyVector reads only the upper 3x3 part, MultiplyPoint3x4 adds the translation, and
 * MultiplyPoint also divides by w. The builders start from a default matrix, which is the
 * identity, and write only the entries that differ.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {
// Leaves the bottom row alone, so an affine matrix keeps its 0, 0, 0, 1 there.
void SetColumn(Matrix4x4& matrix, int column, const Vector3& value) {
    matrix.m[0][column] = value.x;
    matrix.m[1][column] = value.y;
    matrix.m[2][column] = value.z;
}
} // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The columns are the rotated, scaled basis vectors, then the position.
    Matrix4x4 result;
    SetColumn(result, 0, rotation * Vector3::Right() * scale.x);
    SetColumn(result, 1, rotation * Vector3::Up() * scale.y);
    SetColumn(result, 2, rotation * Vector3::Forward() * scale.z);
    SetColumn(result, 3, position);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    const Quaternion facing = Quaternion::LookRotation(target - eye, up);
    // The view is the inverse of the eye's placement: a rotation and a translation.
    const Matrix4x4 placement = TRS(eye, facing, Vector3::One());
    // Transposing inverts the rotation, which works only because the scale is one. It also moves
    // the eye position into the bottom row, which must be cleared or w would vary with the point.
    Matrix4x4 view = placement.Transposed();
    view.m[3][0] = 0.0f;
    view.m[3][1] = 0.0f;
    view.m[3][2] = 0.0f;
    // The translation is the eye turned into view axes and negated, so the eye itself maps to the
    // origin. The rotation part must be in place before this call.
    SetColumn(view, 3, -view.MultiplyVector(eye));
    return view;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float near, float far) {
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result;
    result.m[0][0] = focal / aspect;
    result.m[1][1] = focal;
    // With near 1 and far 3 these two entries are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
    // gives 3 / 3 = 1.
    result.m[2][2] = (far + near) / (far - near);
    result.m[2][3] = -2.0f * far * near / (far - near);
    // w carries the eye depth for the divide.
    result.m[3][2] = 1.0f;
    result.m[3][3] = 0.0f;
    return result;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float near, float far) {
    Matrix4x4 result;
    result.m[0][0] = 1.0f / (halfHeight * aspect);
    result.m[1][1] = 1.0f / halfHeight;
    result.m[2][2] = 2.0f / (far - near);
    // Depth is linear here, since w stays 1. With near 1 and far 3 the entries are 1 and -2, so
    // depths 1, 2 and 3 map to -1, 0 and 1.
    result.m[2][3] = -(far + near) / (far - near);
    return result;
}

std::optional<Matrix4x4> Matrix4x4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting on [this | identity].
    float a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = m[row][column];
            a[row][column + 4] = row == column ? 1.0f : 0.0f;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
        }
        // Even the largest remaining entry is practically zero, so the matrix counts as singular.
        // The limit is absolute and does not adapt to the matrix's scale.
        if (std::fabs(a[pivot][column]) < 1e-12f) return std::nullopt;
        if (pivot != column) std::swap(a[pivot], a[column]);
        const float scale = 1.0f / a[column][column];
        for (float& value : a[column]) value *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            // Copied first because the loop below overwrites this entry with zero. Rows above the
            // pivot are cleared as well, so no back substitution is needed.
            const float factor = a[row][column];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
        }
    }
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result.m[row][column] = a[row][column + 4];
    }
    return result;
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result.m[row][column] = m[column][row];
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 affine = MultiplyPoint3x4(point);
    const float w = W(point);
    // A point with w near zero has no finite projection; it comes back undivided.
    if (std::fabs(w) < 1e-12f) return affine;
    return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return MultiplyVector(point) + Vector3{m[0][3], m[1][3], m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return {m[0][0] * vector.x + m[0][1] * vector.y + m[0][2] * vector.z,
            m[1][0] * vector.x + m[1][1] * vector.y + m[1][2] * vector.z,
            m[2][0] * vector.x + m[2][1] * vector.y + m[2][2] * vector.z};
}

float Matrix4x4::W(const Vector3& point) const {
    return m[3][0] * point.x + m[3][1] * point.y + m[3][2] * point.z + m[3][3];
}

// The product applies b first and then a, as column vectors stand on the right.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
            result.m[row][column] = sum;
        }
    }
    return result;
}

} // namespace Engine
