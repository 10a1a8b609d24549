#pragma once

#include "app/render/Polygon.h"

#include "engine/math/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace App {

// The themes of the bonus levels' cards, each with its own picture.
enum class CardTheme : std::uint8_t { None, Sock, Plate, Tshirt, Fabric, Book, EyeShadow };

// The theme a card shape is named after ("Sock", "Plate", "Tshirt",
// "Fabric", "Book", "EyeShadow"), or None.
[[nodiscard]] CardTheme CardThemeNamed(std::string_view name);

// How a piece of a picture is coloured, relative to the surface it is drawn on.
enum class IconTone : std::uint8_t {
    // The surface colour itself (cut-outs such as a shirt's collar).
    Base,
    // Darker than the surface.
    Ink,
    // Lighter than the surface.
    Light,
    // Half way to darker, for second details.
    Shade,
};

// The colour of a tone on a face of this colour. On a pale face light
// details would vanish, so everything goes darker instead.
[[nodiscard]] Engine::Color IconToneColor(IconTone tone, const Engine::Color& face);

// Receives a picture as convex pieces in a unit square (x and y in -0.5..0.5,
// y up), to be painted in order.
class IconSink {
public:
    virtual ~IconSink() = default;
    virtual void Piece(const Polygon& piece, IconTone tone) = 0;
};

// The picture of a bonus theme: a sock, a plate, a T-shirt, folded fabric,
// a book, an eye-shadow palette. None draws nothing.
void ThemeIcon(CardTheme theme, IconSink& sink);

// The outline of a five-pointed star filling the unit square, one point
// straight up: not convex, but every corner is seen from the origin, so a
// fan from there fills it.
[[nodiscard]] Polygon StarOutline();

// The interface's vector icons. The sprite names that show them are listed
// in SpritePictures.h.
enum class IconKind : std::uint8_t {
    StarPlain,
    StarEmpty,
    StarFilled,
    StarGold,
    Coin,
    Bolt,
    Video,
    Padlock,
    PadlockBadge,
    Undo,
    Bulb,
    Skip,
    Gear,
    Close,
    GameIcon,
};

// How the points of an icon part make a shape.
enum class IconShape : std::uint8_t {
    // A convex outline.
    Convex,
    // An outline every corner of is seen from the part's centre (a star, a gear, a bolt).
    Fan,
    // A centre line, drawn as a stroke of the part's width with square ends.
    Stroke,
};

// One piece of an icon, in the unit square (x and y in -0.5..0.5, y up).
struct IconPart {
    Polygon points;
    // Fan: the point the whole outline is seen from.
    Engine::Vector2 centre;
    // Stroke: its width.
    float width = 0.0f;
    IconShape shape = IconShape::Convex;
    Engine::Color color;
    // The outline drawn around the part, under every part of its group;
    // a clear ink draws none.
    Engine::Color ink = Engine::Color::Clear();
    // Width of a rim lit as the cards' rims are (brighter where it faces
    // the light above); a negative width makes a dip, lit from below.
    float bevel = 0.0f;
    // Lighter at the top than at the bottom, as if lit from above.
    bool shaded = true;
    // Parts of one group share one outline: all of the group's outlines are
    // drawn before its faces. Groups are painted in order.
    int group = 0;
};

// An icon as the parts to paint, in order.
struct IconPicture {
    static constexpr int kMaxParts = 16;

    std::array<IconPart, kMaxParts> parts{};
    int count = 0;

    void Add(const IconPart& part) {
        if (count < kMaxParts) parts[static_cast<std::size_t>(count++)] = part;
    }
};

// A numeral drawn as strokes: up to four polylines in a unit box (x and y
// in 0..1, y up), each stroked with round-free square ends. Corners that
// must stay sharp start a new polyline.
struct DigitGlyph {
    std::array<Polygon, 4> strokes{};
    int count = 0;
};

// The strokes of a digit 0..9 (others give no strokes).
[[nodiscard]] DigitGlyph DigitStrokes(int digit);

// The parts of an icon tinted by a colour. Objects with colours of their
// own (the gold star, coin, bolt, video camera, padlock, bulb, game icon)
// multiply them by the tint, so white shows them as designed; glyphs (the
// plain, filled and empty stars, undo, skip, gear, close) are drawn in the
// tint itself. The tint's alpha fades the whole icon either way.
[[nodiscard]] IconPicture IconPictureOf(IconKind kind, const Engine::Color& tint);

} // namespace App
