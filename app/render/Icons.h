#pragma once

#include "app/render/Polygon.h"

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

} // namespace App
