/*
 * Fills one draw list per frame by calling the drawers in the order their output must stack, since
 * later entries cover earlier ones. Paint clears the list first, so anything a caller added before
 * is lost. Without a main camera just the background colour and the screen canvases go in.
 */
#include "app/render/FramePainter.h"

#include "app/render/CameraView.h"
#include "app/render/Shading.h"
#include "app/render/VignettePainter.h"

#include "engine/cameras/Vignette.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace App {

namespace {
// Behind everything before any scene has a camera: the splash's night blue.
constexpr Engine::Color kNoCameraBackground{0.10f, 0.12f, 0.20f, 1.0f};

} // namespace

void FramePainter::Paint(Engine::World& world, DrawList& list) {
    list.Clear();
    Engine::Screen& screen = world.System<Engine::Screen>();
    const Engine::Vector2 size = screen.Size();
    const Engine::Camera* camera = screen.MainCamera();
    // Alpha is forced to 1, so a see-through camera background still gives the frame an opaque
    // base.
    list.SetClearColor(ToRgba8((camera != nullptr ? camera->BackgroundColor() : kNoCameraBackground).WithAlpha(1.0f)));
    if (camera != nullptr) {
        const CameraView view = CameraView::Of(*camera, size);
        if (camera->DepthBuffered()) {
            depthScene.Paint(world, *camera, view, list);
            // Added after the meshes, as bursts and lines must lie over them.
            scene.PaintEffects(world, view, list);
        } else {
            scene.Paint(world, view, list);
        }
        interface.PaintWorldCanvases(world, view, list);
        // Post effects shade the picture the camera took, never the screen's interface.
        const auto* effects = world.FindSystem<Engine::PostEffects>();
        if (effects != nullptr && effects->ActiveVignette() != nullptr) PaintVignette(list, *effects->ActiveVignette(), size);
    }
    interface.PaintScreenCanvases(world, list);
}

} // namespace App
