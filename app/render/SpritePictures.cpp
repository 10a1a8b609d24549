#include "app/render/SpritePictures.h"

#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

namespace {
constexpr int kMaxPoints = Polygon::kMaxPoints;
// Where the interface's light comes from: above and a little to the left.
const Vector2 kLight{-0.36f, 0.93f};
// How much lighter the top of a part is than its middle.
constexpr float kGradient = 0.26f;
// How much a bevel's slope towards the light brightens it.
constexpr float kBevelLight = 0.34f;

Vector2 Unit(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-6f ? v / length : Vector2{};
}

// A part's colour at a height of the unit square, lit from above.
Color Lit(const IconPart& part, float y) { return part.shaded ? Shade(part.color, 1.0f + kGradient * y) : part.color; }

// The outward normal at each corner of a closed outline.
Vector2 CornerNormal(const Polygon& outline, int i) {
    const int count = outline.Count();
    const float orientation = SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
    const auto edgeNormal = [orientation](Vector2 from, Vector2 to) {
        const Vector2 edge = Unit(to - from);
        return Vector2{edge.y, -edge.x} * orientation;
    };
    const Vector2& point = outline[i];
    return Unit(edgeNormal(outline[(i + count - 1) % count], point) + edgeNormal(point, outline[(i + 1) % count]));
}

// Maps the unit square onto the icon's place on the window.
class IconPlace {
public:
    IconPlace(const Rect& bounds, const Affine& affine) : bounds(bounds), affine(affine) {}

    [[nodiscard]] Vector2 Window(Vector2 unit) const {
        return affine.Map({bounds.x + (unit.x + 0.5f) * bounds.width, bounds.y + (unit.y + 0.5f) * bounds.height});
    }
    [[nodiscard]] Polygon Window(const Polygon& unit) const {
        Polygon mapped;
        for (const Vector2& point : unit) mapped.Add(Window(point));
        return mapped;
    }
    // Window pixels across the unit square.
    [[nodiscard]] float Pixels() const { return bounds.width * affine.Scale(); }

private:
    Rect bounds;
    Affine affine;
};

// A part's shape in one colour, or lit along its height: the outlines and the faces.
class PartPainter {
public:
    PartPainter(DrawList& list, const IconPlace& place) : list(list), place(place) {}

    // The part's outline: the part grown by `grow` (unit square) and drawn
    // out downwards by `drop`, in ink that darkens towards `under` on the
    // drawn-out underside. One shape for both, since every soft edge costs
    // a software rasteriser a blended triangle.
    void Silhouette(const IconPart& part, float grow, float drop, const Color& ink, const Color& under) const {
        if (part.shape == IconShape::Stroke) {
            Rgba8 colors[kMaxPoints];
            for (int i = 0; i < part.points.Count(); ++i) colors[i] = ToRgba8(ink);
            PaintStroke(part, part.width + 2.0f * grow, grow, drop, colors);
            return;
        }
        const Polygon grown = Offset(part.points, grow);
        Polygon drawn;
        Rgba8 colors[kMaxPoints];
        for (int i = 0; i < grown.Count(); ++i) {
            const bool underside = CornerNormal(grown, i).y < -0.05f;
            drawn.Add(underside ? grown[i] + Vector2{0.0f, -drop} : grown[i]);
            colors[i] = ToRgba8(underside ? under : ink);
        }
        if (part.shape == IconShape::Fan) {
            FillFan(list, place.Window(part.centre), ToRgba8(ink), place.Window(drawn), colors);
            return;
        }
        FillConvex(list, place.Window(drawn), colors);
    }

    void Face(const IconPart& part) const {
        if (part.shape == IconShape::Stroke) {
            Rgba8 colors[kMaxPoints];
            for (int i = 0; i < part.points.Count(); ++i) colors[i] = ToRgba8(Lit(part, part.points[i].y));
            PaintStroke(part, part.width, 0.0f, 0.0f, colors);
            return;
        }
        if (part.bevel != 0.0f) {
            PaintBevelled(part);
            return;
        }
        Rgba8 colors[kMaxPoints];
        for (int i = 0; i < part.points.Count(); ++i) colors[i] = ToRgba8(Lit(part, part.points[i].y));
        PaintOutline(part, part.points, colors, 1.0f);
    }

private:
    void PaintOutline(const IconPart& part, const Polygon& outline, const Rgba8* colors, float feather) const {
        if (part.shape == IconShape::Fan) {
            FillFan(list, place.Window(part.centre), ToRgba8(Lit(part, part.centre.y)), place.Window(outline), colors, feather);
        } else {
            FillConvex(list, place.Window(outline), colors, feather);
        }
    }

    // A rim lit by how each part of it faces the light (a dip the other
    // way round), around a face lit from above.
    void PaintBevelled(const IconPart& part) const {
        const float depth = std::fabs(part.bevel);
        const float facing = part.bevel > 0.0f ? kBevelLight : -kBevelLight;
        const Polygon inner = Offset(part.points, -depth);
        Rgba8 rim[kMaxPoints];
        Rgba8 face[kMaxPoints];
        for (int i = 0; i < part.points.Count(); ++i) {
            const Vector2 normal = CornerNormal(part.points, i);
            const float light = 0.97f + facing * (normal.x * kLight.x + normal.y * kLight.y);
            rim[i] = ToRgba8(Shade(Lit(part, part.points[i].y), light));
            face[i] = ToRgba8(Lit(part, inner[i].y));
        }
        FillBand(list, place.Window(part.points), place.Window(inner), rim, face);
        PaintOutline(part, inner, face, 0.0f);
    }

    // The stroke along the part's centre line, `extend` longer at each end.
    void PaintStroke(const IconPart& part, float width, float extend, float drop, const Rgba8* colors) const {
        const Polygon& line = part.points;
        const int count = line.Count();
        if (count < 2) return;
        Vector2 left[kMaxPoints];
        Vector2 right[kMaxPoints];
        for (int i = 0; i < count; ++i) {
            const Vector2 along = Unit(line[std::min(i + 1, count - 1)] - line[std::max(i - 1, 0)]);
            const Vector2 side{-along.y, along.x};
            Vector2 point = line[i];
            if (i == 0) point = point - along * extend;
            if (i == count - 1) point = point + along * extend;
            // Drawn out downwards: each side moves down where it faces down.
            const Vector2 leftPoint = point + side * (width * 0.5f) + Vector2{0.0f, side.y < 0.0f ? -drop : 0.0f};
            const Vector2 rightPoint = point - side * (width * 0.5f) + Vector2{0.0f, side.y > 0.0f ? -drop : 0.0f};
            left[i] = place.Window(leftPoint);
            right[i] = place.Window(rightPoint);
        }
        FillStrip(list, left, right, colors, count);
    }

    DrawList& list;
    const IconPlace& place;
};
} // namespace

std::optional<IconKind> PictureNamed(std::string_view sprite) {
    struct Name {
        std::string_view sprite;
        IconKind icon;
    };
    static constexpr Name kNames[] = {
        {"StarEmpty", IconKind::StarEmpty}, {"StarFilled", IconKind::StarFilled}, {"Star", IconKind::StarPlain},
        {"StarGold", IconKind::StarGold},   {"Coin", IconKind::Coin},             {"Gold", IconKind::Coin},
        {"Bolt", IconKind::Bolt},           {"Video", IconKind::Video},           {"Padlock", IconKind::Padlock},
        {"PadlockBadge", IconKind::PadlockBadge}, {"Undo", IconKind::Undo},       {"Bulb", IconKind::Bulb},
        {"Skip", IconKind::Skip},           {"Gear", IconKind::Gear},             {"Close", IconKind::Close},
        {"HuedeckIcon", IconKind::GameIcon},
    };
    for (const Name& name : kNames) {
        if (name.sprite == sprite) return name.icon;
    }
    return std::nullopt;
}

void PaintPicture(DrawList& list, IconKind kind, const Rect& bounds, const Color& color, const Affine& affine) {
    const IconPlace place(bounds, affine);
    if (place.Pixels() < 2.0f || color.a < 0.004f) return;
    const IconPicture icon = IconPictureOf(kind, color);
    // Outlines keep about a pixel and a half however small the icon, and
    // the darker edge under them gives the icon its thickness.
    const float outline = std::clamp(1.4f / place.Pixels(), 0.042f, 0.09f);
    const float drop = outline * 0.7f;
    const PartPainter painter(list, place);
    int first = 0;
    while (first < icon.count) {
        const int group = icon.parts[static_cast<std::size_t>(first)].group;
        int end = first;
        while (end < icon.count && icon.parts[static_cast<std::size_t>(end)].group == group) ++end;
        for (int i = first; i < end; ++i) {
            const IconPart& part = icon.parts[static_cast<std::size_t>(i)];
            if (part.ink.a >= 0.004f) painter.Silhouette(part, outline, drop, part.ink, Shade(part.ink, 0.7f));
        }
        for (int i = first; i < end; ++i) painter.Face(icon.parts[static_cast<std::size_t>(i)]);
        first = end;
    }
}

} // namespace App
