#pragma once

#include "app/render/Affine.h"
#include "app/render/DrawList.h"
#include "app/render/Icons.h"

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string_view>

namespace App {

// The sprite names an interface Image can carry to show a vector icon
// instead of a plain shape. Every icon is outlined, shaded from a light
// above and drawn whole inside the largest square of the element's rect:
//
// | sprite name                | icon |
// |----------------------------|------|
// | "StarEmpty"                | a star socket: dark, dipped, a light rim in the colour |
// | "StarFilled"               | a lit star in the image's colour (a lost star in grey) |
// | "Star"                     | a plain two-tone star, no outline: clean when see-through |
// | "StarGold"                 | the earned star: gold, lit, with a glint |
// | "Coin", "Gold"             | a gold coin with a lit rim and a raised diamond |
// | "Bolt"                     | the energy bolt, yellow |
// | "Video"                    | a film camera with a play mark: the rewarded-video sign |
// | "Padlock"                  | a gold padlock with a steel shackle |
// | "PadlockBadge"             | the padlock on a round dark badge, for a locked button's corner |
// | "Undo"                     | an arrow turning back |
// | "Bulb"                     | a light bulb (the hint) |
// | "Skip"                     | two arrowheads and a bar |
// | "Gear"                     | a gear (the settings) |
// | "Close"                    | a cross |
// | "HuedeckIcon"              | the game's icon, three cards fanned on a tile |
//
// The image's colour tints the icon as IconPictureOf says: objects keep
// their own colours under a white tint, glyphs take the tint's colour.
[[nodiscard]] std::optional<IconKind> PictureNamed(std::string_view sprite);

// Paints the icon into the square `bounds` of an element's own space (y
// up), mapped to the window by `affine`, tinted by `color`.
void PaintPicture(DrawList& list, IconKind icon, const Engine::Rect& bounds, const Engine::Color& color,
                  const Affine& affine);

} // namespace App
