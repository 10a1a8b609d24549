#pragma once

#include "app/render/DrawList.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace App::Testing {

// SDL on its offscreen driver with one display, for as long as a test runs.
class Offscreen {
public:
    Offscreen(int width, int height) {
        auto started = SdlContext::Start(true);
        if (auto* message = std::get_if<std::string>(&started)) ADD_FAILURE() << *message;
        else context = std::move(std::get<std::unique_ptr<SdlContext>>(started));
        auto opened = Display::Open(width, height, true);
        if (auto* message = std::get_if<std::string>(&opened)) ADD_FAILURE() << *message;
        else display = std::move(std::get<std::unique_ptr<Display>>(opened));
    }
    [[nodiscard]] bool Ready() const { return context != nullptr && display != nullptr; }

    std::unique_ptr<SdlContext> context;
    std::unique_ptr<Display> display;
};

// A PNG read back for its pixels.
class Picture {
public:
    explicit Picture(const std::filesystem::path& path) {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (loaded == nullptr) return;
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    [[nodiscard]] bool Loaded() const { return surface != nullptr; }
    [[nodiscard]] int Width() const { return surface->w; }
    [[nodiscard]] int Height() const { return surface->h; }

    // The colour of one pixel; black outside the picture.
    [[nodiscard]] Engine::Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Engine::Color::Black();
        const auto* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1.0f};
    }

    // The average colour of the 5 x 5 pixels around a window point.
    [[nodiscard]] Engine::Color Around(Engine::Vector2 point) const {
        float r = 0, g = 0, b = 0;
        int count = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = static_cast<int>(point.x) + dx;
                const int y = static_cast<int>(point.y) + dy;
                if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) continue;
                const auto* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                r += pixel[0];
                g += pixel[1];
                b += pixel[2];
                ++count;
            }
        }
        const float scale = count > 0 ? 1.0f / (255.0f * static_cast<float>(count)) : 0.0f;
        return {r * scale, g * scale, b * scale, 1.0f};
    }

    // How many pixels differ from another picture of the same size (all of
    // them when the sizes differ).
    [[nodiscard]] long long DifferentPixels(const Picture& other) const {
        if (!Loaded() || !other.Loaded() || Width() != other.Width() || Height() != other.Height()) {
            return Loaded() ? static_cast<long long>(Width()) * Height() : -1;
        }
        long long different = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* mine = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch));
            const auto* theirs = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(other.surface->pixels) + y * other.surface->pitch));
            for (int x = 0; x < surface->w; ++x) different += mine[x] != theirs[x] ? 1 : 0;
        }
        return different;
    }

    // How many different colours a coarse grid over the picture finds: a
    // blank or single-colour picture has one or two.
    [[nodiscard]] std::size_t DistinctColours() const {
        std::set<Uint32> seen;
        for (int y = 0; y < surface->h; y += 4) {
            for (int x = 0; x < surface->w; x += 4) {
                const auto* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                seen.insert((pixel[0] >> 3) << 10 | (pixel[1] >> 3) << 5 | (pixel[2] >> 3));
            }
        }
        return seen.size();
    }

private:
    SDL_Surface* surface = nullptr;
};

// The draw list rasterised on the offscreen display, read back from a PNG
// saved as `file`.
inline std::unique_ptr<Picture> Snapshot(const Offscreen& offscreen, const DrawList& list,
                                         const std::filesystem::path& file) {
    Rasterizer rasterizer(*offscreen.display);
    rasterizer.Draw(list);
    EXPECT_TRUE(offscreen.display->SavePng(file.string()));
    return std::make_unique<Picture>(file);
}

// Whether two colours match loosely: every channel within the tolerance.
inline ::testing::AssertionResult LooksLike(const Engine::Color& seen, const Engine::Color& expected, float tolerance = 0.1f) {
    const float worst = std::max({std::fabs(seen.r - expected.r), std::fabs(seen.g - expected.g), std::fabs(seen.b - expected.b)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << ") where ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ") was expected";
}

} // namespace App::Testing
