/*
 * Draws one tile at a time by passing part of a picture through a streaming texture that is kept
 * between calls. Draw cuts the tile down first, then has Prepare supply a texture of the picture's
 * size, so a tile that is cut away entirely costs no texture.
 */
#include "app/sdl/PictureCopier.h"

#include <SDL.h>

namespace App {

PictureCopier::~PictureCopier() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
}

bool PictureCopier::Prepare(int width, int height) {
    if (texture != nullptr && width == textureWidth && height == textureHeight) return true;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    // After a failed creation the size is zero and the texture null, so the next call tries again.
    textureWidth = texture != nullptr ? width : 0;
    textureHeight = texture != nullptr ? height : 0;
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture != nullptr;
}

void PictureCopier::Draw(const PictureDraw& tile, const PixelBox* region) {
    PixelBox area{tile.x, tile.y, tile.x + tile.width, tile.y + tile.height};
    area = area.Intersection({0, 0, tile.pictureWidth, tile.pictureHeight});
    if (region != nullptr) area = area.Intersection(*region);
    if (area.Empty() || !Prepare(tile.pictureWidth, tile.pictureHeight)) return;
    // One rectangle serves as source and target: a picture pixel lands at its own coordinates on
    // the renderer.
    const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    // In a picture 800 wide, an area starting at (10, 2) begins at pixel 1610; the pitch stays a
    // whole picture row.
    const std::uint32_t* first = tile.pixels + static_cast<std::size_t>(area.y0) * static_cast<std::size_t>(tile.pictureWidth) +
                                 static_cast<std::size_t>(area.x0);
    SDL_UpdateTexture(texture, &rect, first, tile.pictureWidth * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderCopy(renderer, texture, &rect, &rect);
}

} // namespace App
