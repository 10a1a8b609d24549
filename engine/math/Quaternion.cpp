/*
 * Creates rotations from an axis, Euler angles or a viewing direction, converts them back to
 * angles, and blends and compares them. The formulas expect unit quaternions, so LookRotation and
 * the near-linear path of Slerp renormalise their results. A quaternion and its negation stand for
 * the same rotation, which Slerp and Angle both allow for.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float PositiveDegrees(float radians) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    const float degrees = std::fmod(radians * Mathf::Rad2Deg, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    // Quaternions store half the angle: 90 degrees about +y gives (0, 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z, then x, then y: the y turn is outermost.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Matrix entries of q = Ry * Rx * Rz; m12 = -sin(x) carries the pitch.
    const float m12 = 2.0f * (y * z - w * x);
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    const float pitch = std::asin(sinX);
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: y and z turn about the same axis, put it all on y.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        // At a pitch of 90 only the difference of y and z survives, so Euler(90, 50, 20) reads
        // back as (90, 30, 0), the same rotation.
        const float yaw = std::atan2(-m20, m00);
        return {PositiveDegrees(pitch), PositiveDegrees(yaw), 0.0f};
    }
    // These four entries share the factor cos(pitch), which is positive here and cancels inside
    // atan2.
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    return {PositiveDegrees(pitch), PositiveDegrees(std::atan2(m02, m22)), PositiveDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-8f) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up is parallel to the view direction, so the world's forward axis stands in for it. If that
    // is parallel too, the right axis is fixed outright.
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix; convert it to a quaternion.
    const float trace = r.x + u.y + f.z;
    // Each branch divides by s, four times the component it takes from the diagonal. Choosing a
    // large component keeps s away from zero: facing -z with +y up has trace -1, so the u.y branch
    // gives s = 4 and y = 1, a half turn about y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion{(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s}.Normalized();
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return Quaternion{0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s}.Normalized();
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return Quaternion{(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s}.Normalized();
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return Quaternion{(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s}.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t) {
    t = Mathf::Clamp01(t);
    Quaternion target = to;
    float cosine = Dot(from, to);
    // Negating the target keeps its rotation but makes the blend take the shorter way round.
    if (cosine < 0.0f) {
        target = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    // Below about 3.6 degrees of rotation sinAngle gets close to zero, so a normalised straight
    // blend replaces the division by it.
    if (cosine > 0.9995f) {
        return Quaternion{from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t,
                          from.z + (target.z - from.z) * t, from.w + (target.w - from.w) * t}
            .Normalized();
    }
    const float angle = std::acos(cosine);
    const float sinAngle = std::sin(angle);
    const float a = std::sin((1.0f - t) * angle) / sinAngle;
    const float b = std::sin(t * angle) / sinAngle;
    return {from.x * a + target.x * b, from.y * a + target.y * b, from.z * a + target.z * b, from.w * a + target.w * b};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the difference rotation stays accurate for tiny angles, where
    // acos of a dot product near 1 loses most of its digits.
    const Quaternion d = a.Inverse() * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The absolute value treats d and -d alike, which keeps the result within 0 to 180.
    return 2.0f * std::atan2(sine, std::fabs(d.w)) * Mathf::Rad2Deg;
}

} // namespace Engine
