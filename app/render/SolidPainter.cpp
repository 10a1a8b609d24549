#include "app/render/SolidPainter.h"

#include "app/render/Paint.h"
#include "app/render/PrimitiveFaces.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr int kCardCornerSegments = 3;
constexpr float kIconSize = 0.78f;
// The step mark: a badge this many world units square in each far corner,
// inside this margin, where the next card of a deck leaves it in view.
constexpr float kMarkSize = 0.36f;
constexpr float kMarkMargin = 0.05f;
// The selection outline: a bright ring round the card, this share of its
// width when the card is all the way up.
constexpr float kOutlineWidth = 0.08f;
constexpr Color kOutlineColor{1.0f, 0.95f, 0.62f, 1.0f};

Rgba8 WithAlpha8(Rgba8 color, float alpha) {
    return {color.r, color.g, color.b, static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * color.a))};
}

// A face seen from the front: its outward normal points back at the eye.
bool FacesEye(const CameraView& view, const Vector3& eyePoint, const Vector3& eyeNormal) {
    if (view.IsOrthographic()) return eyeNormal.z < 0.0f;
    return Vector3::Dot(eyeNormal, eyePoint) < 0.0f;
}

// Paints every face of a primitive that looks at the eye in one colour, lit.
class FacePainter final : public FaceSink {
public:
    FacePainter(DrawList& list, const CameraView& view, const SceneLight& light, const Placement& placement, Color color,
                float feather = 1.0f)
        : list(list), view(view), light(light), placement(placement), color(color), feather(feather) {}

    void Face(const Polygon3& corners, const Vector3& normal, FacePart /*part*/) override {
        if (corners.Count() < 3) return;
        const Vector3 worldNormal = placement.Normal(normal);
        Polygon3 eye;
        for (const Vector3& corner : corners) eye.Add(view.ToEye(placement.Point(corner)));
        if (!FacesEye(view, eye[0], view.DirectionToEye(worldNormal))) return;
        FillConvex(list, view.ProjectClipped(eye), ToRgba8(Lit(color, worldNormal, light)), feather);
    }

private:
    DrawList& list;
    const CameraView& view;
    const SceneLight& light;
    const Placement& placement;
    Color color;
    float feather;
};

// Paints a theme's picture onto a card face, in tones of the face colour.
class IconPainter final : public IconSink {
public:
    IconPainter(DrawList& list, const CameraView& view, const Placement& placement, float height, Color face)
        : list(list), view(view), placement(placement), height(height), face(face) {}

    void Piece(const Polygon& piece, IconTone tone) override {
        const Vector3 scale = placement.scale;
        const float sx = std::fabs(scale.x) > 1e-6f ? kIconSize / std::fabs(scale.x) : 0.0f;
        const float sz = std::fabs(scale.z) > 1e-6f ? kIconSize / std::fabs(scale.z) : 0.0f;
        // Seen on the back (height < 0) the picture would read mirrored.
        const float flip = height < 0.0f ? -1.0f : 1.0f;
        Polygon3 eye;
        for (const Vector2& point : piece) eye.Add(view.ToEye(placement.Point({point.x * sx * flip, height, point.y * sz})));
        FillConvex(list, view.ProjectClipped(eye), ToRgba8(ToneOf(tone)));
    }

private:
    [[nodiscard]] Color ToneOf(IconTone tone) const { return IconToneColor(tone, face); }

    DrawList& list;
    const CameraView& view;
    const Placement& placement;
    float height;
    Color face;
};

Polygon Circle(Vector2 centre, float radius) {
    const int segments = std::clamp(static_cast<int>(radius * 0.8f), 14, 48);
    return Ellipse({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, segments);
}

// The screen-space highlight offset of a lit ball: towards the light.
Vector2 HighlightOffset(const CameraView& view, const SceneLight& light, float radius) {
    const Vector3 toward = view.DirectionToEye(light.towardLight);
    const Vector2 flat{toward.x, -toward.y};
    const float length = flat.Magnitude();
    return length > 1e-4f ? flat * (radius * 0.38f / length) : Vector2{0.0f, -radius * 0.38f};
}
} // namespace

void SolidPainter::PaintPrimitive(const Placement& placement, Engine::PrimitiveShape shape, const Color& color) {
    FacePainter painter(list, view, light, placement, color);
    switch (shape) {
    case Engine::PrimitiveShape::Cylinder: CylinderFaces(20, painter); return;
    case Engine::PrimitiveShape::Quad: QuadFaces(painter); return;
    case Engine::PrimitiveShape::Plane: PlaneFaces(painter); return;
    default: CubeFaces(painter); return;
    }
}

void SolidPainter::PaintCard(const Placement& placement, const Color& color, CardTheme theme, const CardMarks& marks) {
    if (marks.selected) PaintSelectionOutline(placement, std::clamp(marks.lift, 0.0f, 1.0f), color.a);
    const Polygon outline = CardOutline(placement.scale, kCardCornerRadius, 0.0f, kCardCornerSegments);
    // The sides are slivers beside the face, whose own soft edge covers
    // theirs; feathering each of them would cost more than it shows.
    FacePainter sides(list, view, light, placement, Shade(color, 0.92f), 0.0f);
    CardSideFaces(outline, sides);
    PaintCardFace(placement, color, theme, 1.0f, marks);
    PaintCardFace(placement, color, theme, -1.0f, marks);
}

void SolidPainter::PaintCardFace(const Placement& placement, const Color& color, CardTheme theme, float side,
                                 const CardMarks& marks) {
    const float height = 0.5f * side;
    const Vector3 normal = placement.Normal({0.0f, side, 0.0f});
    if (!FacesEye(view, view.ToEye(placement.Point({0.0f, height, 0.0f})), view.DirectionToEye(normal))) return;
    const float brightness = Brightness(normal, light);
    const Polygon outer = CardOutline(placement.scale, kCardCornerRadius, 0.0f, kCardCornerSegments);
    const Polygon inner = CardOutline(placement.scale, kCardCornerRadius, kCardBevel, kCardCornerSegments);
    const Polygon outerWindow = Project(placement, outer, height);
    const Polygon innerWindow = Project(placement, inner, height);
    // The back is a plain warm white with a framed panel, the same for every card.
    const Color back{0.95f, 0.93f, 0.89f, color.a};
    const Color face = side < 0.0f ? Shade(back, brightness) : Shade(color, brightness);
    Rgba8 rimColors[Polygon::kMaxPoints];
    for (int i = 0; i < outer.Count(); ++i) {
        rimColors[i] = ToRgba8(side < 0.0f ? Shade(face, 0.9f) : RimShade(placement, outer[i], side, color));
    }
    if (outerWindow.Count() == outer.Count() && innerWindow.Count() == inner.Count()) {
        // Across the rim the shade stays: the slope is one slope from edge to face.
        FillBand(list, outerWindow, innerWindow, rimColors, rimColors);
    } else {
        // Cut by the near plane: the rim can no longer follow the face corner for corner.
        FillConvex(list, outerWindow, rimColors[0]);
    }
    // The bevel is a gentle step in shade: the face needs no soft edge of its own.
    FillConvex(list, innerWindow, ToRgba8(face), 0.0f);
    if (side < 0.0f) {
        const Polygon panel = CardOutline(placement.scale, kCardCornerRadius, kCardBevel * 2.6f, kCardCornerSegments);
        FillConvex(list, Project(placement, panel, height), ToRgba8(Shade(Mix(back, Color{0.78f, 0.74f, 0.70f, color.a}, 0.5f), brightness)),
                   0.0f);
        return;
    }
    IconPainter icon(list, view, placement, height, face);
    ThemeIcon(theme, icon);
    if (marks.step >= 0) PaintStepMark(placement, marks.step, brightness, color.a);
    if (marks.shine > 0.0f && marks.shine < 1.0f) PaintShine(placement, marks.shine, color.a);
}

Vector2 SolidPainter::OnFace(const Placement& placement, Vector2 world) const {
    const float width = std::fabs(placement.scale.x);
    const float length = std::fabs(placement.scale.z);
    const Vector3 local{width > 1e-6f ? world.x / width : 0.0f, 0.5f, length > 1e-6f ? world.y / length : 0.0f};
    return view.WorldToWindow(placement.Point(local));
}

void SolidPainter::PaintSelectionOutline(const Placement& placement, float lift, float alpha) {
    const Vector3 eye = view.ToEye(placement.position);
    if (eye.z < view.NearClip()) return;
    const Polygon outline = Project(placement, CardOutline(placement.scale, kCardCornerRadius, 0.0f, kCardCornerSegments), 0.5f);
    if (outline.Count() < 3) return;
    const float cardPixels = std::fabs(placement.scale.x) * view.PixelsPerUnit(eye.z);
    const float width = std::max(2.0f, kOutlineWidth * cardPixels * (0.5f + 0.5f * lift));
    // Solid, because a software rasteriser pays for every see-through
    // triangle (a soft glow cost more than the rest of the look together);
    // its inner edge lies under the card's own soft edge.
    Rgba8 colors[Polygon::kMaxPoints];
    for (int i = 0; i < outline.Count(); ++i) colors[i] = WithAlpha8(ToRgba8(kOutlineColor), alpha);
    FillBand(list, Offset(outline, width), Offset(outline, -1.0f), colors, colors, 0.0f);
}

void SolidPainter::PaintStepMark(const Placement& placement, int step, float brightness, float alpha) {
    const float width = std::fabs(placement.scale.x);
    const float length = std::fabs(placement.scale.z);
    const float size = std::min({kMarkSize, width * 0.42f, length * 0.42f});
    const float reach = size * 0.5f + kMarkMargin;
    const float light = std::min(brightness, 1.0f);
    const Color paper = Shade({0.99f, 0.98f, 0.95f, alpha}, light);
    const Color rim = Shade({0.16f, 0.12f, 0.22f, 0.55f * alpha}, light);
    const Color ink = Shade({0.13f, 0.10f, 0.19f, alpha}, light);
    const float pixels = view.PixelsPerUnit(view.ToEye(placement.position).z) * size;
    // Both far corners: a deck's next card covers the near end of the one
    // below it, a side-stepping deck one side, never both far corners.
    for (const float across : {-1.0f, 1.0f}) {
        const Vector2 centre{across * (width * 0.5f - reach), length * 0.5f - reach};
        const Engine::Rect box{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        Polygon badge;
        for (const Vector2& point : RoundedRectangle(box, size * 0.3f, 3)) badge.Add(OnFace(placement, point));
        FillConvex(list, Offset(badge, std::max(1.0f, pixels * 0.06f)), ToRgba8(rim));
        FillConvex(list, badge, ToRgba8(paper));
        PaintNumeral(placement, step + 1, centre, size * 0.62f, size * 0.14f, ink);
    }
}

void SolidPainter::PaintNumeral(const Placement& placement, int number, Vector2 centre, float height, float stroke,
                                const Color& ink) {
    // One digit, or two side by side narrower.
    const int digits = number >= 10 ? 2 : 1;
    const float glyphWidth = height * (digits == 1 ? 0.62f : 0.5f);
    const float gap = height * 0.12f;
    const float total = glyphWidth * static_cast<float>(digits) + gap * static_cast<float>(digits - 1);
    const float pixelsPerUnit = view.PixelsPerUnit(view.ToEye(placement.position).z);
    const float halfWidth = std::max(0.6f, stroke * pixelsPerUnit * 0.5f);
    const Rgba8 color = ToRgba8(ink);
    for (int d = 0; d < digits; ++d) {
        const int digit = digits == 1 ? number % 10 : (d == 0 ? (number / 10) % 10 : number % 10);
        const float left = centre.x - total * 0.5f + static_cast<float>(d) * (glyphWidth + gap);
        const DigitGlyph glyph = DigitStrokes(digit);
        for (int s = 0; s < glyph.count; ++s) {
            const Polygon& line = glyph.strokes[static_cast<std::size_t>(s)];
            const int count = line.Count();
            Vector2 middle[Polygon::kMaxPoints];
            for (int i = 0; i < count; ++i) {
                middle[i] = OnFace(placement, {left + line[i].x * glyphWidth, centre.y + (line[i].y - 0.5f) * height});
            }
            Vector2 leftSide[Polygon::kMaxPoints];
            Vector2 rightSide[Polygon::kMaxPoints];
            Rgba8 colors[Polygon::kMaxPoints];
            for (int i = 0; i < count; ++i) {
                const Vector2 along = middle[std::min(i + 1, count - 1)] - middle[std::max(i - 1, 0)];
                const float length = along.Magnitude();
                const Vector2 side = length > 1e-5f ? Vector2{-along.y, along.x} * (halfWidth / length) : Vector2{};
                // Ends reach half a stroke further, so that strokes meeting at a corner close it.
                Vector2 point = middle[i];
                if (length > 1e-5f && i == 0 && count > 1) point = point - along * (halfWidth / length);
                if (length > 1e-5f && i == count - 1 && count > 1) point = point + along * (halfWidth / length);
                leftSide[i] = point + side;
                rightSide[i] = point - side;
                colors[i] = color;
            }
            FillStrip(list, leftSide, rightSide, colors, count);
        }
    }
}

void SolidPainter::PaintShine(const Placement& placement, float progress, float alpha) {
    // A diagonal band of light crossing the face from its lower left to its
    // upper right, brightest along its middle, softest at the start and end.
    const float width = std::fabs(placement.scale.x);
    const float length = std::fabs(placement.scale.z);
    const Polygon face = CardOutline(placement.scale, kCardCornerRadius, kCardBevel, kCardCornerSegments);
    Polygon world;
    for (const Vector2& point : face) world.Add({point.x * width, point.y * length});
    const Vector2 across{0.7071f, 0.7071f};
    const float half = 0.5f * (width + length) * 0.7071f;
    const float band = 0.22f;
    const float middle = -half - band + (2.0f * (half + band)) * progress;
    const float strength = 0.6f * std::sin(progress * 3.14159265f) * alpha;
    for (const float sideOf : {-1.0f, 1.0f}) {
        // One half of the band: from its middle line out to its edge.
        const Vector2 edgePoint = across * (middle + sideOf * band);
        const Vector2 middlePoint = across * middle;
        const Polygon piece = world.ClippedBy(middlePoint, across * sideOf).ClippedBy(edgePoint, across * -sideOf);
        if (piece.Count() < 3) continue;
        Polygon window;
        Rgba8 colors[Polygon::kMaxPoints];
        for (int i = 0; i < piece.Count(); ++i) {
            const float distance = std::fabs((piece[i].x * across.x + piece[i].y * across.y) - middle) / band;
            window.Add(OnFace(placement, piece[i]));
            colors[i] = ToRgba8(Color{1.0f, 1.0f, 0.96f, strength * std::max(0.0f, 1.0f - distance)});
        }
        FillConvex(list, window, colors, 0.0f);
    }
}

Color SolidPainter::RimShade(const Placement& placement, Vector2 outlinePoint, float side, const Color& color) const {
    // The rim slopes away from the face: each part is lit as its slope faces the light.
    const Vector3 up = placement.Normal({0.0f, side, 0.0f});
    const Vector3 outward =
        placement.rotation * Vector3{outlinePoint.x * placement.scale.x, 0.0f, outlinePoint.y * placement.scale.z}.Normalized();
    return Shade(color, 0.88f * Brightness((up + outward * 0.8f).Normalized(), light));
}

Polygon SolidPainter::Project(const Placement& placement, const Polygon& outline, float height) const {
    Polygon3 eye;
    for (const Vector2& point : outline) eye.Add(view.ToEye(placement.Point({point.x, height, point.y})));
    return view.ProjectClipped(eye);
}

void SolidPainter::PaintSphere(const Placement& placement, const Color& color) {
    const Vector3 eye = view.ToEye(placement.position);
    if (eye.z < view.NearClip()) return;
    const float worldRadius = 0.5f * std::max({std::fabs(placement.scale.x), std::fabs(placement.scale.y), std::fabs(placement.scale.z)});
    const float radius = worldRadius * view.PixelsPerUnit(eye.z);
    if (radius < 0.3f) return;
    const Vector2 centre = view.EyeToWindow(eye);
    FillRadial(list, centre + HighlightOffset(view, light, radius), ToRgba8(Mix(color, Color::White(), 0.35f)),
               Circle(centre, radius), ToRgba8(Shade(color, 0.62f)));
}

void SolidPainter::PaintPin(const Placement& placement, const Color& color) {
    // A pushpin: a steel needle, a collar and a round head on top of it.
    const Vector3 tipEye = view.ToEye(placement.Point({0.0f, -0.5f, 0.0f}));
    const Vector3 collarEye = view.ToEye(placement.Point({0.0f, -0.08f, 0.0f}));
    const Vector3 headEye = view.ToEye(placement.Point({0.0f, 0.2f, 0.0f}));
    if (tipEye.z < view.NearClip() || collarEye.z < view.NearClip() || headEye.z < view.NearClip()) return;
    const float across = std::max(std::fabs(placement.scale.x), std::fabs(placement.scale.z));
    const float headRadius = 0.21f * across * view.PixelsPerUnit(headEye.z);
    // Shrunk to a speck (a pin growing in or going away): nothing to see.
    if (headRadius < 1.5f) return;
    const float collarRadius = 0.16f * across * view.PixelsPerUnit(collarEye.z);
    const Vector2 tip = view.EyeToWindow(tipEye);
    const Vector2 collar = view.EyeToWindow(collarEye);
    const Vector2 head = view.EyeToWindow(headEye);
    const Color steel{0.72f, 0.74f, 0.78f, color.a};
    StrokeLine(list, collar, tip, std::max(1.0f, headRadius * 0.16f), ToRgba8(steel));
    FillConvex(list, Circle(collar, collarRadius), ToRgba8(Shade(color, 0.6f)));
    FillRadial(list, head + HighlightOffset(view, light, headRadius), ToRgba8(Mix(color, Color::White(), 0.28f)),
               Circle(head, headRadius), ToRgba8(Shade(color, 0.7f)));
    // The glint of a glossy head.
    const Vector2 glint = head + HighlightOffset(view, light, headRadius) * 1.25f;
    FillConvex(list, Circle(glint, headRadius * 0.22f), ToRgba8(Color{1.0f, 1.0f, 1.0f, 0.75f * color.a}));
}

} // namespace App
