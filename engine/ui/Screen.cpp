#include "engine/ui/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

Screen::Screen(World& /*world*/) {}

void Screen::Tick(World& /*world*/) {}

void Screen::SetSize(Vector2 pixels) {
    const Vector2 next{std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
    if (next == size) return;
    size = next;
    for (Canvas* canvas : canvases) canvas->Layout();
    Resized.Invoke(size);
}

const std::vector<Canvas*>& Screen::CanvasesBottomFirst() {
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->CreationSerial() < b->CreationSerial();
    });
    return canvases;
}

Camera* Screen::MainCamera() const {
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
