#include "engine/tweens/CatmullRomPath.h"

#include <algorithm>

namespace Engine {

namespace {
// Samples per segment for the length table: enough for an even speed on
// the short, gentle paths of interface motion.
constexpr std::size_t SamplesPerSegment = 12;
} // namespace

void CatmullRomPath::Build(std::span<const Vector3> newPoints, bool isClosed) {
    points.clear();
    // Room for the start point the tween adds when it starts.
    points.reserve(newPoints.size() + 1);
    for (const Vector3& point : newPoints) {
        if (!points.empty() && points.back() == point) continue;
        points.push_back(point);
    }
    closed = isClosed;
    DropClosingDuplicate();
    Measure();
}

void CatmullRomPath::StartFrom(const Vector3& start) {
    if (points.empty() || points.front() != start) points.insert(points.begin(), start);
    DropClosingDuplicate();
    Measure();
}

void CatmullRomPath::DropClosingDuplicate() {
    // A closed path returns to its first point by itself.
    if (closed && points.size() > 1 && points.back() == points.front()) points.pop_back();
}

void CatmullRomPath::Offset(const Vector3& offset) {
    for (Vector3& point : points) point += offset;
}

std::size_t CatmullRomPath::SegmentCount() const {
    if (points.size() < 2) return 0;
    return IsClosed() ? points.size() : points.size() - 1;
}

Vector3 CatmullRomPath::ControlPoint(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    if (IsClosed()) return points[static_cast<std::size_t>(((index % count) + count) % count)];
    // Open ends continue the first and last segments in a straight line.
    if (index < 0) return points[0] * 2.0f - points[1];
    if (index >= count) return points[static_cast<std::size_t>(count - 1)] * 2.0f - points[static_cast<std::size_t>(count - 2)];
    return points[static_cast<std::size_t>(index)];
}

Vector3 CatmullRomPath::SegmentPoint(std::size_t segment, float u) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const Vector3 p0 = ControlPoint(i - 1);
    const Vector3 p1 = ControlPoint(i);
    const Vector3 p2 = ControlPoint(i + 1);
    const Vector3 p3 = ControlPoint(i + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void CatmullRomPath::Measure() {
    lengths.clear();
    const std::size_t segments = SegmentCount();
    if (segments == 0) return;
    lengths.push_back(0.0f);
    Vector3 previous = points[0];
    for (std::size_t segment = 0; segment < segments; ++segment) {
        for (std::size_t sample = 1; sample <= SamplesPerSegment; ++sample) {
            const Vector3 point = SegmentPoint(segment, static_cast<float>(sample) / SamplesPerSegment);
            lengths.push_back(lengths.back() + Vector3::Distance(previous, point));
            previous = point;
        }
    }
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points.empty()) return Vector3::Zero();
    if (lengths.size() < 2 || Length() <= 0.0f) return points.front();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    // The sample interval holding the distance, then a straight share of it.
    const auto after = std::upper_bound(lengths.begin() + 1, lengths.end() - 1, distance);
    const auto sample = static_cast<std::size_t>(after - lengths.begin()) - 1;
    const float span = lengths[sample + 1] - lengths[sample];
    const float within = span > 0.0f ? (distance - lengths[sample]) / span : 0.0f;
    const float curveParameter = (static_cast<float>(sample) + within) / SamplesPerSegment;
    const auto segment = std::min(static_cast<std::size_t>(curveParameter), SegmentCount() - 1);
    return SegmentPoint(segment, curveParameter - static_cast<float>(segment));
}

} // namespace Engine
