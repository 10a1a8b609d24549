/*
 * Holds the display's pixel size and the canvases and cameras shown on it. A size change is
 * clamped, passed to each listed canvas for layout, and only then announced, so subscribers see
 * finished layouts. The lists hold plain pointers and own nothing.
 */
#include "engine/ui/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

namespace Engine {

Screen::Screen(World& /*world*/) {}

void Screen::Tick(World& /*world*/) {}

void Screen::SetSize(Vector2 pixels) {
    // The constant comes first in std::max, so a NaN also ends up as 1; {0, 800} becomes {1, 800}.
    const Vector2 next{std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
    if (next == size) return;
    size = next;
    for (Canvas* canvas : canvases) canvas->Layout();
    Resized.Invoke(size);
}

const std::vector<Canvas*>& Screen::CanvasesBottomFirst() {
    const auto below = [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->CreationSerial() < b->CreationSerial();
    };
    // An insertion sort: the list is short and nearly always sorted already,
    // and unlike std::stable_sort it never allocates (touches ask for it).
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        // Only strict inversions swap: sort orders 0, 2, 1 take a single swap.
        for (std::size_t j = i; j > 0 && below(canvases[j], canvases[j - 1]); --j) std::swap(canvases[j], canvases[j - 1]);
    }
    return canvases;
}

Camera* Screen::MainCamera() const {
    // Cameras stay in joining order, so one removed and added again goes to the back.
    for (Camera* camera : cameras) {
        if (camera->GetGameObject().Tag() == "MainCamera") return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Screen::Add(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void Screen::Remove(Canvas& canvas) { std::erase(canvases, &canvas); }

void Screen::Add(Camera& camera) {
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) cameras.push_back(&camera);
}

void Screen::Remove(Camera& camera) { std::erase(cameras, &camera); }

} // namespace Engine
