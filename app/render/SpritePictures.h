#pragma once

#include "app/render/Affine.h"
#include "app/render/DrawList.h"

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <string_view>

namespace App {

// Sprite names the game uses for more than a plain shape, drawn as small
// procedural pictures instead of artwork.
enum class SpritePicture {
    None,
    // "Coin", "Gold": a coin with a rim and a shine.
    Coin,
    // "Star": a star with a raised middle.
    Star,
    // "HuedeckIcon": the game's icon, three cards fanned on a tile.
    GameIcon,
};

[[nodiscard]] SpritePicture PictureNamed(std::string_view sprite);

// Paints the picture into the square `bounds` of an element's own space (y
// up), mapped to the window by `affine`, in tones of `color`; the colour's
// alpha fades the whole picture.
void PaintPicture(DrawList& list, SpritePicture picture, const Engine::Rect& bounds, const Engine::Color& color,
                  const Affine& affine);

} // namespace App
