#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

// A smooth curve through a list of points (uniform Catmull-Rom), walked at
// constant speed: a fraction of the way is a fraction of the curve's
// length. Open paths start at the first point and end at the last; closed
// paths return to the first. Rebuilding keeps the storage, so a pooled
// path allocates only when it first holds more points than ever before.
class CatmullRomPath {
public:
    // Replaces the path; a point equal to the one before it is skipped.
    void Build(std::span<const Vector3> points, bool closed);
    // Makes the path begin at a start point (unless it already does there).
    void StartFrom(const Vector3& start);
    // Moves every point by the offset.
    void Offset(const Vector3& offset);
    // The point at a fraction (0..1) of the path's length.
    [[nodiscard]] Vector3 PointAt(float fraction) const;
    [[nodiscard]] float Length() const noexcept { return lengths.empty() ? 0.0f : lengths.back(); }
    [[nodiscard]] const std::vector<Vector3>& Points() const noexcept { return points; }

private:
    [[nodiscard]] bool IsClosed() const noexcept { return closed && points.size() > 1; }
    void DropClosingDuplicate();
    [[nodiscard]] std::size_t SegmentCount() const;
    [[nodiscard]] Vector3 ControlPoint(std::ptrdiff_t index) const;
    [[nodiscard]] Vector3 SegmentPoint(std::size_t segment, float u) const;
    void Measure();

    std::vector<Vector3> points;
    std::vector<float> lengths;  // path length at each sample, SamplesPerSegment per segment
    bool closed = false;  // as asked; a path of one point cannot close
};

} // namespace Engine
