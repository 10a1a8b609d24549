/*
 * Builds the game's vector pictures from polygons in three families. Card motifs go piece by piece
 * to an IconSink with a tone for each piece, which IconToneColor turns into a colour for a given
 * card face. Interface icons come back from IconPictureOf as a list of parts with their colours
 * already worked out from the tint. Both are drawn around the origin with y up, while the digit
 * strokes of DigitStrokes stand in a box from 0 to 1. In each picture the parts are added back to
 * front, so their order is part of the drawing.
 */
#include "app/render/Icons.h"

#include "app/render/Shading.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

namespace {
// Turns four edges into the corner and size that Rect holds: edges -0.34, -0.36, 0.16, -0.08 give
// a width of 0.5 and a height of 0.28.
Rect Box(float left, float bottom, float right, float top) { return {left, bottom, right - left, top - bottom}; }

Polygon Disc(Vector2 centre, float radiusX, float radiusY, int segments = 28) {
    return Ellipse({centre.x - radiusX, centre.y - radiusY, radiusX * 2.0f, radiusY * 2.0f}, segments);
}

// Corners are kept in the order given, so the caller decides the winding.
Polygon Shape(std::initializer_list<Vector2> points) {
    Polygon polygon;
    for (const Vector2& point : points) polygon.Add(point);
    return polygon;
}

void Sock(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.34f, -0.36f, 0.16f, -0.08f), 0.13f, 5), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.08f, -0.26f, 0.18f, 0.30f), 0.05f, 3), IconTone::Light);
    sink.Piece(Disc({0.04f, -0.20f}, 0.14f, 0.16f), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.11f, 0.24f, 0.21f, 0.38f), 0.03f, 2), IconTone::Ink);
    sink.Piece(RoundedRectangle(Box(-0.08f, 0.08f, 0.18f, 0.14f), 0.01f, 1), IconTone::Shade);
    sink.Piece(Disc({-0.25f, -0.22f}, 0.09f, 0.10f), IconTone::Shade);
}

void Plate(IconSink& sink) {
    sink.Piece(Disc({0.0f, 0.0f}, 0.40f, 0.40f, 40), IconTone::Light);
    // The next disc, 0.03 smaller in radius, covers the middle of this one and leaves just a thin
    // ring.
    sink.Piece(Disc({0.0f, 0.0f}, 0.27f, 0.27f, 36), IconTone::Shade);
    sink.Piece(Disc({0.0f, 0.0f}, 0.24f, 0.24f, 36), IconTone::Light);
    // A glint on the rim.
    sink.Piece(Disc({-0.18f, 0.24f}, 0.06f, 0.035f, 12), IconTone::Base);
}

void Tshirt(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.22f, -0.38f, 0.22f, 0.30f), 0.04f, 2), IconTone::Light);
    sink.Piece(Shape({{-0.22f, 0.30f}, {-0.46f, 0.12f}, {-0.34f, -0.04f}, {-0.22f, 0.06f}}), IconTone::Light);
    // The mirror image of the other sleeve, with its corners listed in the opposite direction so
    // that both wind counter-clockwise.
    sink.Piece(Shape({{0.22f, 0.30f}, {0.22f, 0.06f}, {0.34f, -0.04f}, {0.46f, 0.12f}}), IconTone::Light);
    // Base is the card's own face colour, so over the top edge of the body this disc reads as a
    // neck opening cut out of it.
    sink.Piece(Disc({0.0f, 0.31f}, 0.11f, 0.09f, 20), IconTone::Base);
    sink.Piece(RoundedRectangle(Box(0.05f, 0.0f, 0.15f, 0.10f), 0.02f, 2), IconTone::Shade);
}

void Fabric(IconSink& sink) {
    // Three folded cloths stacked, each with its fold line.
    const float lefts[3] = {-0.38f, -0.34f, -0.30f};
    // The bottoms lie 0.26 apart and each cloth is 0.22 high, which leaves a gap of 0.04 between
    // them.
    const float bottoms[3] = {-0.38f, -0.12f, 0.14f};
    const IconTone tones[3] = {IconTone::Light, IconTone::Shade, IconTone::Light};
    for (int i = 0; i < 3; ++i) {
        const float left = lefts[i];
        const float bottom = bottoms[i];
        // The right edge mirrors the left one, so the cloths stay centred while they narrow
        // upwards: 0.76, 0.68, then 0.60 wide.
        sink.Piece(RoundedRectangle(Box(left, bottom, -left, bottom + 0.22f), 0.07f, 4), tones[i]);
        sink.Piece(RoundedRectangle(Box(left + 0.08f, bottom + 0.03f, left + 0.11f, bottom + 0.19f), 0.01f, 1),
                   IconTone::Ink);
    }
}

void Book(IconSink& sink) {
    // The cover fills the whole outline; the page edge, the spine and the two title bars are laid
    // over it, so it has to come first.
    sink.Piece(RoundedRectangle(Box(-0.30f, -0.38f, 0.30f, 0.38f), 0.05f, 3), IconTone::Ink);
    sink.Piece(RoundedRectangle(Box(0.18f, -0.34f, 0.27f, 0.34f), 0.02f, 2), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.30f, -0.38f, -0.18f, 0.38f), 0.04f, 2), IconTone::Shade);
    sink.Piece(RoundedRectangle(Box(-0.10f, 0.10f, 0.12f, 0.22f), 0.02f, 2), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.10f, -0.02f, 0.12f, 0.02f), 0.01f, 1), IconTone::Light);
}

void EyeShadow(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.40f, -0.32f, 0.40f, 0.32f), 0.10f, 5), IconTone::Ink);
    const Vector2 pans[4] = {{-0.19f, 0.14f}, {0.19f, 0.14f}, {-0.19f, -0.14f}, {0.19f, -0.14f}};
    const IconTone tones[4] = {IconTone::Light, IconTone::Base, IconTone::Shade, IconTone::Light};
    // Pans in one row are 0.38 apart and 0.24 wide, so 0.14 of the dark case shows between them;
    // between the rows it is 0.06.
    for (int i = 0; i < 4; ++i) sink.Piece(Disc(pans[i], 0.12f, 0.11f, 24), tones[i]);
}

// The interface icons. Each is drawn in the unit square with room for its
// outline (about 0.05 wide) and the darker edge under it, so nothing leaves
// the square.

// The ink of outlines: a deep plum that reads on light and dark grounds.
constexpr Color kInk{0.15f, 0.09f, 0.20f, 1.0f};
// Multiplied by the tint where it is used, so a white tint shows it as written.
constexpr Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Color kSteel{0.80f, 0.83f, 0.90f, 1.0f};

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector2 Unit(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-6f ? v / length : Vector2{};
}

// Alpha is multiplied too, so a half-transparent tint fades the part along with colouring it.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Leaves alpha alone and does not clamp: the factors used here stay below 1, and a larger one
// could push a channel past 1.
Color Scaled(const Color& color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

// An outline for a part of this colour: its own darkest shade leaning to the common ink.
Color InkFor(const Color& color) {
    // For a red channel of 1.0 this gives 0.32, and the blend below makes it 0.32 * 0.45 + 0.15 *
    // 0.55, about 0.23. Alpha comes from the part, so the outline fades with it.
    const Color deep = Scaled(color, 0.32f);
    return {deep.r * 0.45f + kInk.r * 0.55f, deep.g * 0.45f + kInk.g * 0.55f, deep.b * 0.45f + kInk.b * 0.55f, color.a};
}

// Moves each channel the fraction t of its way to white: 0.8 with t 0.55 becomes 0.91.
Color Lighter(const Color& color, float t) {
    return {color.r + (1.0f - color.r) * t, color.g + (1.0f - color.g) * t, color.b + (1.0f - color.b) * t, color.a};
}

// A highlight stays white whatever the tint's hue and takes just its transparency.
Color Glint(const Color& tint, float alpha) { return {1.0f, 1.0f, 1.0f, alpha * tint.a}; }

// Positive degrees turn counter-clockwise, as y points up. Turning keeps the winding of the
// corners.
Polygon Turned(const Polygon& polygon, Vector2 pivot, float degrees) {
    const float angle = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Polygon turned;
    for (const Vector2& point : polygon) {
        const Vector2 offset = point - pivot;
        turned.Add({pivot.x + offset.x * c - offset.y * s, pivot.y + offset.x * s + offset.y * c});
    }
    return turned;
}

// The pivot stays where it is, so a copy shrunk about the shape's centre sits evenly inside the
// original.
Polygon ScaledAbout(const Polygon& polygon, Vector2 pivot, float factor) {
    Polygon scaled;
    for (const Vector2& point : polygon) scaled.Add(pivot + (point - pivot) * factor);
    return scaled;
}

// A convex polygon with every corner rounded by the radius.
Polygon RoundedConvex(std::initializer_list<Vector2> corners, float radius, int segments = 4) {
    const Polygon sharp = Shape(corners);
    const int count = sharp.Count();
    // Gives the arcs the same direction as the corners, so either winding works.
    const float orientation = SignedArea(sharp) >= 0.0f ? 1.0f : -1.0f;
    Polygon rounded;
    for (int i = 0; i < count; ++i) {
        const Vector2 point = sharp[i];
        const Vector2 toPrevious = Unit(sharp[(i + count - 1) % count] - point);
        const Vector2 toNext = Unit(sharp[(i + 1) % count] - point);
        // Rounding can take the dot product of two unit vectors just past 1, where acos has no
        // result.
        const float cosine = std::clamp(toPrevious.x * toNext.x + toPrevious.y * toNext.y, -1.0f, 1.0f);
        // Half the angle between the two edges. At a square corner it is 45 degrees: the arc
        // begins one radius along the edge, its centre lies 1.41 radii from the corner and it
        // sweeps 90 degrees.
        const float half = std::acos(cosine) * 0.5f;
        // Where the arc meets each edge, and the arc's centre on the bisector.
        const float reach = radius / std::tan(half);
        const Vector2 from = point + toPrevious * reach;
        const Vector2 centre = point + Unit(toPrevious + toNext) * (radius / std::sin(half));
        const float start = std::atan2(from.y - centre.y, from.x - centre.x);
        const float sweep = (Engine::Mathf::Pi - 2.0f * half) * orientation;
        // Both ends are included, so a corner becomes segments + 1 points. An edge must be long
        // enough for the reach of both its corners, or neighbouring arcs would overlap.
        for (int step = 0; step <= segments; ++step) {
            const float angle = start + sweep * static_cast<float>(step) / static_cast<float>(segments);
            rounded.Add(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return rounded;
}

// Points along a circular arc, counter-clockwise from one angle to another (degrees).
Polygon Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, int segments) {
    Polygon arc;
    // The end angle is included, giving segments + 1 points. When the second angle is the smaller
    // one the walk runs clockwise, and a span of 360 degrees ends on its starting point, which
    // closes a stroke.
    for (int step = 0; step <= segments; ++step) {
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step) / static_cast<float>(segments);
        const float angle = degrees * Engine::Mathf::Deg2Rad;
        arc.Add(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return arc;
}

// A five-pointed star with round tips.
Polygon RoundStar(Vector2 centre, float outer, float innerRatio, float tipRadius) {
    constexpr int kTipSegments = 4;
    Polygon star;
    const float inner = outer * innerRatio;
    // Even numbers are tips and odd ones the notches between them, 36 degrees apart and starting
    // straight up. Numbers past 9 go round again, since ten steps make a full turn and keep odd
    // and even apart.
    const auto corner = [&](int i) {
        const float angle = Engine::Mathf::Pi * 0.5f + static_cast<float>(i) * Engine::Mathf::Pi / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        return centre + Vector2{std::cos(angle), std::sin(angle)} * radius;
    };
    for (int i = 0; i < 10; ++i) {
        const Vector2 point = corner(i);
        // Notches stay sharp; only the tips are rounded.
        if (i % 2 == 1) {
            star.Add(point);
            continue;
        }
        // Nine steps forward is the same corner as one step back, without a negative number.
        const Vector2 toPrevious = Unit(corner(i + 9) - point);
        const Vector2 toNext = Unit(corner(i + 1) - point);
        const float half = std::acos(std::clamp(toPrevious.x * toNext.x + toPrevious.y * toNext.y, -1.0f, 1.0f)) * 0.5f;
        const Vector2 arcCentre = point + Unit(toPrevious + toNext) * (tipRadius / std::sin(half));
        const Vector2 from = point + toPrevious * (tipRadius / std::tan(half));
        const float start = std::atan2(from.y - arcCentre.y, from.x - arcCentre.x);
        // Positive without a check of the winding, because the corners are walked
        // counter-clockwise. With five points to a tip and one to a notch the star has 30 points.
        const float sweep = Engine::Mathf::Pi - 2.0f * half;
        for (int step = 0; step <= kTipSegments; ++step) {
            const float angle = start + sweep * static_cast<float>(step) / static_cast<float>(kTipSegments);
            star.Add(arcCentre + Vector2{std::cos(angle), std::sin(angle)} * tipRadius);
        }
    }
    return star;
}

IconPart Solid(const Polygon& points, const Color& color, const Color& ink, float bevel = 0.0f, int group = 0) {
    IconPart part;
    part.points = points;
    part.color = color;
    part.ink = ink;
    part.bevel = bevel;
    part.group = group;
    return part;
}

// For outlines that are not convex, such as stars, the bolt and the gear. The centre must see the
// whole outline in straight lines, or the triangles of the fan would spill outside it.
IconPart Fan(const Polygon& points, Vector2 centre, const Color& color, const Color& ink, float bevel = 0.0f, int group = 0) {
    IconPart part = Solid(points, color, ink, bevel, group);
    part.shape = IconShape::Fan;
    part.centre = centre;
    return part;
}

// Here the points are an open line and not a border: the width gives it its body.
IconPart Stroke(const Polygon& line, float width, const Color& color, const Color& ink, int group = 0) {
    IconPart part = Solid(line, color, ink, 0.0f, group);
    part.shape = IconShape::Stroke;
    part.width = width;
    return part;
}

// A detail painted as it is: no outline, no shading.
IconPart Flat(const Polygon& points, const Color& color, int group = 0) {
    IconPart part = Solid(points, color, Color::Clear(), 0.0f, group);
    part.shaded = false;
    return part;
}

// Clearing the ink and the shading after Stroke has built the part keeps the line's shape and
// width.
IconPart FlatStroke(const Polygon& line, float width, const Color& color, int group = 0) {
    IconPart part = Stroke(line, width, color, Color::Clear(), group);
    part.shaded = false;
    return part;
}

// Used both to place the star and as the centre of its fan, so the two move together.
constexpr Vector2 kStarCentre{0.0f, -0.035f};

// The inner ratio of 0.49 makes a plumper star than StarOutline, whose notches lie at 0.382 of the
// outer radius.
Polygon IconStar() { return RoundStar(kStarCentre, 0.47f, 0.49f, 0.06f); }

// The face colours the body and its outline, while the tint only lends the glint its alpha. The
// two differ for the gold star, whose face is gold multiplied by the tint.
IconPicture LitStar(const Color& face, const Color& tint) {
    IconPicture icon;
    icon.Add(Fan(IconStar(), kStarCentre, face, InkFor(face), 0.075f));
    icon.Add(Flat(Turned(Disc({-0.1f, 0.13f}, 0.055f, 0.1f, 16), {-0.1f, 0.13f}, -35.0f), Glint(tint, 0.55f)));
    return icon;
}

IconPicture StarPlain(const Color& tint) {
    // Two tones and no outline: it stays clean when see-through (rays
    // behind a panel), where the layers of an outlined icon would show.
    IconPicture icon;
    // StarOutline lowers its points by the same 0.03, so this is the star's true middle; shrinking
    // about another point would set the inner star off centre.
    const Vector2 centre{0.0f, -0.03f};
    icon.Add(Flat(StarOutline(), Scaled(tint, 0.86f)));
    // Flat leaves the part a plain polygon, but a star is not convex, so it is turned into a fan
    // afterwards. The numbers 0 and 1 follow the order in which the parts are added.
    icon.parts[0].shape = IconShape::Fan;
    icon.parts[0].centre = centre;
    icon.Add(Flat(ScaledAbout(StarOutline(), centre, 0.6f), Lighter(tint, 0.22f)));
    icon.parts[1].shape = IconShape::Fan;
    icon.parts[1].centre = centre;
    return icon;
}

IconPicture StarEmpty(const Color& tint) {
    // A socket for a star not earned: dark, dipped (lit from below), with
    // a rim in the tint. Opaque, so that it reads the same on any panel.
    IconPicture icon;
    // Blue is kept a little stronger than red and green, which gives the dark socket a cool cast.
    const Color well{tint.r * 0.24f, tint.g * 0.24f, tint.b * 0.3f, tint.a};
    icon.Add(Fan(IconStar(), kStarCentre, well, Scaled(tint, 0.82f), -0.08f));
    icon.parts[0].shaded = false;
    return icon;
}

IconPicture Coin(const Color& tint) {
    IconPicture icon;
    const Color gold = Times(kGold, tint);
    const Vector2 centre{0.0f, 0.01f};
    icon.Add(Solid(Disc(centre, 0.43f, 0.43f, 40), gold, InkFor(gold), 0.075f));
    // An engraved ring, then a raised diamond lit from above.
    icon.Add(Flat(Disc(centre, 0.285f, 0.285f, 36), Scaled(gold, 0.8f)));
    // Covers all but the outer 0.03 of the darker disc before it, which is what remains as the
    // engraved ring.
    icon.Add(Solid(Disc(centre, 0.255f, 0.255f, 36), Lighter(gold, 0.12f), Color::Clear()));
    // The two halves of the diamond share the edge at x 0; a light left and a dark right half make
    // it look raised.
    icon.Add(Flat(Shape({{0.0f, 0.17f}, {-0.11f, 0.01f}, {0.0f, -0.15f}}), Lighter(gold, 0.55f)));
    icon.Add(Flat(Shape({{0.0f, 0.17f}, {0.0f, -0.15f}, {0.11f, 0.01f}}), Scaled(gold, 0.8f)));
    icon.Add(Flat(Turned(Disc({-0.2f, 0.2f}, 0.045f, 0.09f, 14), {-0.2f, 0.2f}, -40.0f), Glint(tint, 0.6f)));
    return icon;
}

IconPicture Bolt(const Color& tint) {
    IconPicture icon;
    const Color yellow = Times({1.0f, 0.86f, 0.22f, 1.0f}, tint);
    const Polygon bolt = Shape({{0.15f, 0.44f}, {-0.27f, -0.05f}, {-0.04f, -0.05f}, {-0.14f, -0.44f},
                                {0.28f, 0.09f}, {0.05f, 0.09f}});
    // The bolt's outline is notched on both sides, so it is filled as a fan from a point near its
    // middle.
    icon.Add(Fan(bolt, {0.01f, 0.02f}, yellow, InkFor(yellow)));
    icon.Add(Flat(Shape({{0.12f, 0.35f}, {-0.15f, 0.03f}, {-0.1f, 0.03f}}), Glint(tint, 0.55f)));
    return icon;
}

IconPicture Video(const Color& tint) {
    // A film camera with two reels, a play mark on its side.
    IconPicture icon;
    const Color body = Times({0.98f, 0.98f, 1.0f, 1.0f}, tint);
    // The body is almost white, so it takes the common ink itself and not a shade worked out from
    // its own colour.
    const Color ink = Times(kInk, tint);
    const Color red = Times({0.95f, 0.30f, 0.38f, 1.0f}, tint);
    icon.Add(Solid(Disc({-0.25f, 0.17f}, 0.13f, 0.13f, 24), body, ink));
    icon.Add(Solid(Disc({0.01f, 0.17f}, 0.13f, 0.13f, 24), body, ink));
    // Added after the reels to cover the 0.02 by which they reach below its top edge. The lens
    // after it starts 0.02 inside the body, so no gap opens at the joint.
    icon.Add(Solid(RoundedRectangle(Box(-0.43f, -0.33f, 0.15f, 0.06f), 0.08f, 4), body, ink, 0.05f));
    icon.Add(Solid(RoundedConvex({{0.13f, -0.17f}, {0.44f, -0.32f}, {0.44f, 0.05f}, {0.13f, -0.1f}}, 0.03f, 2), body, ink));
    icon.Add(Flat(Disc({-0.25f, 0.17f}, 0.04f, 0.04f, 12), Scaled(body, 0.7f)));
    icon.Add(Flat(Disc({0.01f, 0.17f}, 0.04f, 0.04f, 12), Scaled(body, 0.7f)));
    icon.Add(Flat(RoundedConvex({{-0.24f, -0.25f}, {-0.02f, -0.135f}, {-0.24f, -0.02f}}, 0.025f, 2), red));
    return icon;
}

// Draws the lock into an existing picture, so that the plain icon and the badge share it. The
// measures below are for size 1.
void AddPadlock(IconPicture& icon, const Color& tint, Vector2 offset, float size, int group) {
    const Color gold = Times({1.0f, 0.74f, 0.22f, 1.0f}, tint);
    const Color steel = Times(kSteel, tint);
    const Color ink = InkFor(gold);
    // Scales about the origin first and moves afterwards, so the offset is not scaled. Only points
    // pass through here, which is why the stroke width and the bevel are multiplied by the size on
    // their own.
    const auto place = [&](const Polygon& polygon) { return Translated(ScaledAbout(polygon, {0.0f, 0.0f}, size), offset); };
    Polygon shackle;
    shackle.Add({-0.17f, 0.0f});
    // Running from 180 to 0 degrees takes the arc over the top from left to right, joining the leg
    // before it to the leg after it.
    for (const Vector2& point : Arc({0.0f, 0.17f}, 0.17f, 180.0f, 0.0f, 14)) shackle.Add(point);
    shackle.Add({0.17f, 0.0f});
    icon.Add(Stroke(place(shackle), 0.1f * size, steel, ink, group));
    // The body's top edge at 0.05 lies above the ends of the shackle at 0, so adding it second
    // hides them.
    icon.Add(Solid(place(RoundedRectangle(Box(-0.3f, -0.42f, 0.3f, 0.05f), 0.09f, 4)), gold, ink, 0.06f * size, group));
    icon.Add(Flat(place(Disc({0.0f, -0.14f}, 0.065f, 0.065f, 16)), ink, group));
    icon.Add(Flat(place(Shape({{-0.035f, -0.3f}, {0.035f, -0.3f}, {0.022f, -0.15f}, {-0.022f, -0.15f}})), ink, group));
}

IconPicture Padlock(const Color& tint) {
    IconPicture icon;
    AddPadlock(icon, tint, {0.0f, 0.02f}, 1.0f, 0);
    return icon;
}

IconPicture PadlockBadge(const Color& tint) {
    // A round dark badge with a light rim, to sit on a corner of a button.
    IconPicture icon;
    const Color badge = Times({0.13f, 0.14f, 0.25f, 0.94f}, tint);
    icon.Add(Solid(Disc({0.0f, 0.0f}, 0.44f, 0.44f, 36), badge, Times({1.0f, 1.0f, 1.0f, 0.9f}, tint)));
    // At 0.62 the lock's body is about 0.37 wide and fits well within the badge's radius of 0.44.
    // It gets group 1, apart from the disc in group 0.
    AddPadlock(icon, tint, {0.0f, 0.01f}, 0.62f, 1);
    return icon;
}

IconPicture Undo(const Color& tint) {
    // An arc turning back on itself, its head pointing down and left.
    IconPicture icon;
    const Color ink = InkFor(tint);
    const Vector2 centre{0.05f, -0.03f};
    constexpr float kRadius = 0.25f;
    constexpr float kEnd = 150.0f;
    icon.Add(Stroke(Arc(centre, kRadius, -55.0f, kEnd, 20), 0.13f, tint, ink));
    const float angle = kEnd * Engine::Mathf::Deg2Rad;
    const Vector2 end = centre + Vector2{std::cos(angle), std::sin(angle)} * kRadius;
    // The direction of counter-clockwise travel where the arc ends. At 150 degrees it is about
    // (-0.5, -0.87), so the head points down and left; changing kEnd turns the head along with it.
    const Vector2 along{-std::sin(angle), std::cos(angle)};
    const Vector2 side{-along.y, along.x};
    // Set back a little into the stroke, so the head overlaps the arc instead of merely touching
    // it.
    const Vector2 base = end - along * 0.04f;
    icon.Add(Solid(RoundedConvex({end + along * 0.19f, base + side * 0.18f, base - side * 0.18f}, 0.03f, 3), tint, ink));
    return icon;
}

IconPicture Bulb(const Color& tint) {
    IconPicture icon;
    const Color glass = Times({1.0f, 0.9f, 0.42f, 1.0f}, tint);
    const Color steel = Times(kSteel, tint);
    const Color glassInk = InkFor(glass);
    icon.Add(Solid(Disc({0.0f, 0.1f}, 0.3f, 0.3f, 36), glass, glassInk));
    // Takes the same colour and ink as the disc and overlaps it, so that the two read as one piece
    // of glass.
    icon.Add(Solid(Shape({{-0.13f, -0.21f}, {0.13f, -0.21f}, {0.22f, -0.02f}, {-0.22f, -0.02f}}), glass, glassInk));
    icon.Add(FlatStroke(Shape({{-0.09f, -0.05f}, {-0.05f, 0.09f}, {0.0f, -0.01f}, {0.05f, 0.09f}, {0.09f, -0.05f}}), 0.035f,
                        Times({0.95f, 0.52f, 0.12f, 1.0f}, tint)));
    icon.Add(Flat(Turned(Disc({-0.13f, 0.2f}, 0.06f, 0.11f, 16), {-0.13f, 0.2f}, 30.0f), Glint(tint, 0.6f)));
    // Reaches 0.02 above the lower edge of the glass and is added later, so it covers the joint.
    // The cap and its two darker bands share group 1, apart from the glass.
    icon.Add(Solid(RoundedRectangle(Box(-0.145f, -0.41f, 0.145f, -0.19f), 0.05f, 3), steel, InkFor(steel), 0.0f, 1));
    icon.Add(Flat(RoundedRectangle(Box(-0.145f, -0.29f, 0.145f, -0.26f), 0.01f, 1), Scaled(steel, 0.72f), 1));
    icon.Add(Flat(RoundedRectangle(Box(-0.145f, -0.36f, 0.145f, -0.33f), 0.01f, 1), Scaled(steel, 0.72f), 1));
    return icon;
}

IconPicture Skip(const Color& tint) {
    // Two arrowheads and a bar: on to the next level.
    IconPicture icon;
    const Color ink = InkFor(tint);
    icon.Add(Solid(RoundedConvex({{-0.42f, -0.27f}, {-0.05f, 0.0f}, {-0.42f, 0.27f}}, 0.05f), tint, ink));
    // Its back edge at -0.1 lies left of the first arrowhead's corner at -0.05, so the second
    // arrowhead overlaps the first.
    icon.Add(Solid(RoundedConvex({{-0.1f, -0.27f}, {0.27f, 0.0f}, {-0.1f, 0.27f}}, 0.05f), tint, ink));
    icon.Add(Solid(RoundedRectangle(Box(0.28f, -0.27f, 0.41f, 0.27f), 0.04f, 3), tint, ink));
    return icon;
}

IconPicture Gear(const Color& tint) {
    IconPicture icon;
    const Color ink = InkFor(tint);
    constexpr int kTeeth = 8;
    constexpr float kOuter = 0.44f;
    constexpr float kRoot = 0.32f;
    Polygon gear;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        // Teeth are 45 degrees apart. Each spans 27 degrees at the root and about 15 at the top,
        // leaving 18 degrees of root circle before the next one.
        const float middle = 2.0f * Engine::Mathf::Pi * static_cast<float>(tooth) / kTeeth;
        const float step = 2.0f * Engine::Mathf::Pi / kTeeth;
        // Root, flank up, top, top, flank down: a tooth a little narrower at its top.
        const float angles[4] = {middle - step * 0.3f, middle - step * 0.17f, middle + step * 0.17f, middle + step * 0.3f};
        const float radii[4] = {kRoot, kOuter, kOuter, kRoot};
        for (int i = 0; i < 4; ++i) gear.Add(Vector2{std::cos(angles[i]), std::sin(angles[i])} * radii[i]);
    }
    // The gaps between the teeth make the outline concave, so it is filled from the middle.
    icon.Add(Fan(gear, {0.0f, 0.0f}, tint, ink, 0.05f));
    // The hub is a disc of ink laid on top, not a hole: whatever lies behind the icon does not
    // show through.
    icon.Add(Flat(Disc({0.0f, 0.0f}, 0.14f, 0.14f, 24), ink));
    return icon;
}

IconPicture Close(const Color& tint) {
    IconPicture icon;
    const Color ink = InkFor(tint);
    // One bar turned both ways gives the cross equal arms.
    const Polygon bar = RoundedRectangle(Box(-0.37f, -0.095f, 0.37f, 0.095f), 0.09f, 4);
    icon.Add(Solid(Turned(bar, {0.0f, 0.0f}, 45.0f), tint, ink));
    icon.Add(Solid(Turned(bar, {0.0f, 0.0f}, -45.0f), tint, ink));
    return icon;
}

IconPicture GameIcon(const Color& tint) {
    // Three cards of one colour family, light to deep, fanned on a tile.
    IconPicture icon;
    // Fills the unit square to its edges, so it has no ink: an outline would fall outside.
    IconPart tile = Solid(RoundedRectangle(Box(-0.5f, -0.5f, 0.5f, 0.5f), 0.22f, 8), tint, Color::Clear());
    icon.Add(tile);
    // These colours are fixed; the tint colours the tile and gives the cards nothing but its
    // alpha.
    const Color cards[3] = {{0.45f, 0.86f, 0.80f, tint.a}, {0.22f, 0.62f, 0.72f, tint.a}, {0.16f, 0.36f, 0.62f, tint.a}};
    const Vector2 pivot{0.0f, -0.36f};
    const Rect card{-0.17f, -0.28f, 0.34f, 0.48f};
    // Inset by 0.03 on all sides, which leaves the white card under it showing as a border.
    const Rect face{card.x + 0.03f, card.y + 0.03f, card.width - 0.06f, card.height - 0.06f};
    for (int i = 0; i < 3; ++i) {
        // Gives 22, 0 and -22 degrees: the light card leans left, the middle one stands upright,
        // and the deep one leans right on top. The pivot lies below the cards, so they spread like
        // a held hand.
        const float turn = 22.0f * static_cast<float>(1 - i);
        icon.Add(Flat(Turned(RoundedRectangle(card, 0.054f, 5), pivot, turn), {1.0f, 1.0f, 1.0f, 0.95f * tint.a}));
        icon.Add(Flat(Turned(RoundedRectangle(face, 0.034f, 5), pivot, turn), cards[i]));
    }
    return icon;
}

// Digits for the step marks: plain, wide and open, so that each reads at a
// dozen pixels tall.
Polygon Line(std::initializer_list<Vector2> points) { return Shape(points); }

// The last point of a and the first of b become neighbours, so a straight piece links them when
// the result is drawn as a stroke.
Polygon Joined(const Polygon& a, const Polygon& b) {
    Polygon joined = a;
    for (const Vector2& point : b) joined.Add(point);
    return joined;
}

DigitGlyph Glyph(std::initializer_list<Polygon> strokes) {
    DigitGlyph glyph;
    for (const Polygon& stroke : strokes) {
        // Strokes beyond the room in the glyph are dropped, so a digit needing more must have the
        // array enlarged first.
        if (glyph.count < static_cast<int>(glyph.strokes.size())) glyph.strokes[static_cast<std::size_t>(glyph.count++)] = stroke;
    }
    return glyph;
}
} // namespace

Engine::Color IconToneColor(IconTone tone, const Engine::Color& face) {
    // On a pale face a mix with white would hardly show, so Light goes through Shade there
    // instead, and the other tones use their own factors.
    const bool pale = Luminance(face) > 0.72f;
    switch (tone) {
    case IconTone::Base: return face;
    case IconTone::Ink: return Shade(face, pale ? 0.38f : 0.42f);
    case IconTone::Light: return pale ? Shade(face, 0.62f) : Mix(face, Engine::Color::White(), 0.72f);
    case IconTone::Shade: return Shade(face, pale ? 0.8f : 0.7f);
    }
    return face;
}

// The match is exact, capitals included: "sock" gives None, and ThemeIcon then adds no pieces.
CardTheme CardThemeNamed(std::string_view name) {
    if (name == "Sock") return CardTheme::Sock;
    if (name == "Plate") return CardTheme::Plate;
    if (name == "Tshirt") return CardTheme::Tshirt;
    if (name == "Fabric") return CardTheme::Fabric;
    if (name == "Book") return CardTheme::Book;
    if (name == "EyeShadow") return CardTheme::EyeShadow;
    return CardTheme::None;
}

void ThemeIcon(CardTheme theme, IconSink& sink) {
    switch (theme) {
    case CardTheme::None: return;
    case CardTheme::Sock: Sock(sink); return;
    case CardTheme::Plate: Plate(sink); return;
    case CardTheme::Tshirt: Tshirt(sink); return;
    case CardTheme::Fabric: Fabric(sink); return;
    case CardTheme::Book: Book(sink); return;
    case CardTheme::EyeShadow: EyeShadow(sink); return;
    }
}

Polygon StarOutline() {
    // Points and inner corners alternate every 36 degrees; the inner radius
    // is the regular star's, and the whole star sits a little low so that
    // it looks centred.
    constexpr float outer = 0.5f;
    constexpr float inner = 0.5f * 0.382f;
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        const float angle = Engine::Mathf::Pi * 0.5f + static_cast<float>(i) * Engine::Mathf::Pi / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        // The drop of 0.03 puts the top tip at 0.47 and the lower tips at about -0.43, nearly even
        // around the middle.
        star.Add({std::cos(angle) * radius, std::sin(angle) * radius - 0.03f});
    }
    return star;
}

// Each stroke is a line to be drawn with some width, not a filled outline. Strokes that meet share
// an end point or come close to it, so the digit looks joined.
DigitGlyph DigitStrokes(int digit) {
    switch (digit) {
    // From 90 to 450 degrees is one full turn, which closes the ring at the top.
    case 0: return Glyph({Arc({0.5f, 0.5f}, 0.38f, 90.0f, 450.0f, 28)});
    case 1:
        return Glyph({Line({{0.2f, 0.74f}, {0.56f, 1.0f}}), Line({{0.56f, 1.0f}, {0.56f, 0.0f}}),
                      Line({{0.22f, 0.0f}, {0.88f, 0.0f}})});
    case 2:
        // The arc ends at the lower right, and the single point joined to it draws the slanted
        // stroke down to the start of the foot.
        return Glyph({Joined(Arc({0.5f, 0.7f}, 0.32f, 160.0f, -35.0f, 14), Line({{0.1f, 0.0f}})),
                      Line({{0.1f, 0.0f}, {0.92f, 0.0f}})});
    case 3:
        return Glyph({Arc({0.48f, 0.76f}, 0.24f, 150.0f, -90.0f, 12), Arc({0.48f, 0.27f}, 0.27f, 90.0f, -150.0f, 14)});
    case 4:
        return Glyph({Line({{0.7f, 0.0f}, {0.7f, 1.0f}}), Line({{0.7f, 1.0f}, {0.06f, 0.3f}}),
                      Line({{0.06f, 0.3f}, {0.96f, 0.3f}})});
    case 5:
        return Glyph({Line({{0.88f, 1.0f}, {0.2f, 1.0f}}), Line({{0.2f, 1.0f}, {0.14f, 0.56f}}),
                      Joined(Line({{0.14f, 0.56f}}), Arc({0.48f, 0.32f}, 0.34f, 140.0f, -145.0f, 16))});
    case 6:
        // The tail starts at (0.2, 0.3), the leftmost point of the loop, so the two join.
        return Glyph({Arc({0.5f, 0.3f}, 0.3f, 0.0f, 360.0f, 24),
                      Joined(Line({{0.2f, 0.3f}}), Arc({0.64f, 0.5f}, 0.46f, 178.0f, 65.0f, 12))});
    case 7: return Glyph({Line({{0.06f, 1.0f}, {0.94f, 1.0f}}), Line({{0.94f, 1.0f}, {0.36f, 0.0f}})});
    // The upper loop starts at its bottom and the lower one at its top, both at (0.5, 0.54), where
    // they touch.
    case 8: return Glyph({Arc({0.5f, 0.76f}, 0.22f, -90.0f, 270.0f, 20), Arc({0.5f, 0.27f}, 0.27f, 90.0f, 450.0f, 22)});
    case 9:
        // The strokes of the 6 turned by half a turn about (0.5, 0.5), so a change to one digit
        // should be carried over to the other.
        return Glyph({Arc({0.5f, 0.7f}, 0.3f, 0.0f, 360.0f, 24),
                      Joined(Line({{0.8f, 0.7f}}), Arc({0.36f, 0.5f}, 0.46f, -2.0f, -115.0f, 12))});
    // Anything outside 0 to 9 has no strokes; a larger number has to be split into its digits by
    // the caller.
    default: return {};
    }
}

// Builds the picture anew on each call. The tint is the main colour of the plain icons, such as
// the gear, and a multiplier for those with colours of their own, such as the coin, which a white
// tint leaves unchanged.
IconPicture IconPictureOf(IconKind kind, const Color& tint) {
    switch (kind) {
    case IconKind::StarPlain: return StarPlain(tint);
    case IconKind::StarEmpty: return StarEmpty(tint);
    case IconKind::StarFilled: return LitStar(tint, tint);
    case IconKind::StarGold: return LitStar(Times(kGold, tint), tint);
    case IconKind::Coin: return Coin(tint);
    case IconKind::Bolt: return Bolt(tint);
    case IconKind::Video: return Video(tint);
    case IconKind::Padlock: return Padlock(tint);
    case IconKind::PadlockBadge: return PadlockBadge(tint);
    case IconKind::Undo: return Undo(tint);
    case IconKind::Bulb: return Bulb(tint);
    case IconKind::Skip: return Skip(tint);
    case IconKind::Gear: return Gear(tint);
    case IconKind::Close: return Close(tint);
    case IconKind::GameIcon: return GameIcon(tint);
    }
    // Reached for a kind without a case above, and gives a picture to which no parts were added.
    return {};
}

} // namespace App
