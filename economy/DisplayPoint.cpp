/*
 * Projects the position through the main camera to a screen point, then has the canvas map that
 * point's x and y back to world space; the screen depth is dropped.
 */
#include "economy/DisplayPoint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace Kiln::UI {

Engine::Vector3 DisplayPointOf(const Engine::GameObject& onCanvas, const Engine::Vector3& world) {
    const Engine::Camera* camera = Engine::Camera::Main(onCanvas.GetWorld());
    const Engine::Canvas* canvas = Engine::Canvas::Of(onCanvas);
    if (camera == nullptr || canvas == nullptr) return world;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return canvas->ScreenToWorld({screen.x, screen.y});
}

} // namespace Kiln::UI
