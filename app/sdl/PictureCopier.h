#pragma once

#include "app/render/DamageTracker.h"
#include "app/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace App {

// Puts tiles of a picture painted in memory (the depth-buffered scene) on
// the renderer: the part of the tile that is drawn is uploaded into a
// streaming texture of the picture's size and copied unblended.
class PictureCopier {
public:
    explicit PictureCopier(SDL_Renderer* renderer) : renderer(renderer) {}
    ~PictureCopier();
    PictureCopier(const PictureCopier&) = delete;
    PictureCopier& operator=(const PictureCopier&) = delete;

    // Copies the tile, only inside `region` when one is given.
    void Draw(const PictureDraw& tile, const PixelBox* region);

private:
    bool Prepare(int width, int height);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
};

} // namespace App
