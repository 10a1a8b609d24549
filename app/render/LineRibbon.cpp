#include "app/render/LineRibbon.h"

#include "app/render/Shading.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector3;

namespace {
// Dashes and the gaps between them, in line widths along the line.
constexpr float kDashWidths = 2.0f;
constexpr float kGapWidths = 1.5f;
constexpr float kMostDashes = 400.0f;
// A mitre at a sharp bend grows at most this many half widths.
constexpr float kMitreLimit = 2.0f;

enum class Stroke { Filled, Dash, Gap };

// The world's up, the ribbon's normal: the path lies on the ground.
Vector3 FlatSide(const Vector3& from, const Vector3& to) {
    const Vector3 across = Vector3::Cross(Vector3::Up(), to - from);
    const float length = across.Magnitude();
    // A segment standing straight up has no ground direction; any side will do.
    return length > Engine::Mathf::Epsilon ? across / length : Vector3::Right();
}

// Half the ribbon across at control point i: the mitre of the two segments
// that meet there, so that neighbouring pieces share their edge.
Vector3 SideAt(const std::vector<Vector3>& points, std::size_t i, float halfWidth) {
    const std::size_t last = points.size() - 1;
    const Vector3 before = FlatSide(points[i == 0 ? 0 : i - 1], points[i == 0 ? 1 : i]);
    const Vector3 after = FlatSide(points[i == last ? last - 1 : i], points[i == last ? last : i + 1]);
    const Vector3 sum = before + after;
    const float length = sum.Magnitude();
    if (length <= Engine::Mathf::Epsilon) return before * halfWidth;
    const Vector3 mitre = sum / length;
    const float stretch = std::min(kMitreLimit, 1.0f / std::max(Vector3::Dot(mitre, before), 1.0f / kMitreLimit));
    return mitre * (halfWidth * stretch);
}

// A cross-section of the ribbon at some distance along it.
struct Station {
    Vector3 centre;
    Vector3 side;
};

// Where the fill ends and the dashes lie, by distance along the line.
// Dashes are counted from the start of the line, not from the fill, so they
// stay in place while the fill moves over them.
class StrokePattern {
public:
    StrokePattern(float filled, float dashLength, float gapLength)
        : filledLength(filled), dash(dashLength), period(dashLength + gapLength), slack(period * 1e-4f) {}

    // What the line shows at a distance along it.
    [[nodiscard]] Stroke At(float along) const {
        if (along < filledLength) return Stroke::Filled;
        return along - DashStart(along) < dash ? Stroke::Dash : Stroke::Gap;
    }

    // The next distance after `along` where the stroke may change. A
    // boundary within rounding of `along` counts as passed, so that no
    // sliver of a piece is drawn there.
    [[nodiscard]] float NextCut(float along) const {
        if (along < filledLength - slack) return filledLength;
        const float start = DashStart(along + slack);
        return along + slack < start + dash ? start + dash : start + period;
    }

private:
    [[nodiscard]] float DashStart(float along) const { return std::floor(along / period) * period; }

    float filledLength;
    float dash;
    float period;
    float slack;
};

float FilledShare(const Engine::LineRenderer& line) {
    const float value = line.GetMaterial().GetFloat("_FillingValue", 0.0f);
    // Anything but a number in 0..1 from the content shows a plain line.
    return std::isnan(value) ? 1.0f : 1.0f - Engine::Mathf::Clamp01(value);
}

class PieceList {
public:
    explicit PieceList(std::vector<RibbonPiece>& target) : out(target) {}

    void Add(const Station& from, const Station& to, Stroke stroke) {
        if (stroke == Stroke::Gap) {
            open = false;
            return;
        }
        const RibbonStroke shown = stroke == Stroke::Filled ? RibbonStroke::Filled : RibbonStroke::Dash;
        const bool joins = open && out.back().stroke == shown;
        out.push_back({{from.centre + from.side, from.centre - from.side, to.centre - to.side, to.centre + to.side}, shown, joins});
        open = true;
    }

private:
    std::vector<RibbonPiece>& out;
    bool open = false;
};
} // namespace

RibbonColors RibbonColorsOf(const Engine::LineRenderer& line) {
    const Engine::Color full = line.GetMaterial().GetColor();
    return {full, Fade(Mix(full, Engine::Color{0.5f, 0.5f, 0.5f, full.a}, 0.6f), 0.6f)};
}

void BuildLineRibbon(const Engine::LineRenderer& line, std::vector<RibbonPiece>& out) {
    out.clear();
    const std::vector<Vector3>& points = line.Points();
    const float width = line.Width();
    if (points.size() < 2 || !(width > 0.0f) || !std::isfinite(width)) return;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (!std::isfinite(total) || total <= 0.0f) return;

    // A hairline from the content would otherwise cut the line into
    // millions of dashes: no line has more than a few hundred.
    const float unit = std::max(width, total / kMostDashes);
    const StrokePattern pattern(FilledShare(line) * total, unit * kDashWidths, unit * kGapWidths);
    const float halfWidth = width * 0.5f;
    PieceList pieces(out);

    float segmentStart = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = Vector3::Distance(points[i - 1], points[i]);
        if (length <= Engine::Mathf::Epsilon) continue;
        const Station first{points[i - 1], SideAt(points, i - 1, halfWidth)};
        const Station last{points[i], SideAt(points, i, halfWidth)};
        const auto stationAt = [&](float along) {
            const float t = std::clamp((along - segmentStart) / length, 0.0f, 1.0f);
            return Station{Vector3::LerpUnclamped(first.centre, last.centre, t), Vector3::LerpUnclamped(first.side, last.side, t)};
        };
        const float segmentEnd = segmentStart + length;
        float along = segmentStart;
        Station from = first;
        while (along < segmentEnd) {
            const float cut = std::min(segmentEnd, pattern.NextCut(along));
            // A cut that rounding leaves where it was would never move on.
            const float next = cut > along ? cut : segmentEnd;
            const Station to = next >= segmentEnd ? last : stationAt(next);
            pieces.Add(from, to, pattern.At((along + next) * 0.5f));
            from = to;
            along = next;
        }
        segmentStart = segmentEnd;
    }
}

} // namespace App
