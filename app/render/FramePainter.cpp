#include "app/render/FramePainter.h"

#include "app/render/CameraView.h"
#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace App {

namespace {
// Behind everything before any scene has a camera: the splash's night blue.
constexpr Engine::Color kNoCameraBackground{0.10f, 0.12f, 0.20f, 1.0f};

// The whole window in the background colour, a touch lighter at the top.
void PaintBackground(DrawList& list, Engine::Vector2 size, const Engine::Color& color) {
    Polygon window;
    window.Add({0.0f, 0.0f});
    window.Add({size.x, 0.0f});
    window.Add({size.x, size.y});
    window.Add({0.0f, size.y});
    const Rgba8 top = ToRgba8(Shade(color, 1.08f).WithAlpha(1.0f));
    const Rgba8 bottom = ToRgba8(Shade(color, 0.9f).WithAlpha(1.0f));
    const Rgba8 colors[4] = {top, top, bottom, bottom};
    FillConvex(list, window, colors, 0.0f);
}
} // namespace

void FramePainter::Paint(Engine::World& world, DrawList& list) {
    list.Clear();
    Engine::Screen& screen = world.System<Engine::Screen>();
    const Engine::Vector2 size = screen.Size();
    const Engine::Camera* camera = screen.MainCamera();
    PaintBackground(list, size, camera != nullptr ? camera->BackgroundColor() : kNoCameraBackground);
    if (camera != nullptr) {
        const CameraView view = CameraView::Of(*camera, size);
        scene.Paint(world, view, list);
        interface.PaintWorldCanvases(world, view, list);
    }
    interface.PaintScreenCanvases(world, list);
}

} // namespace App
