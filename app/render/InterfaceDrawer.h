#pragma once

#include "app/render/Affine.h"
#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Placement.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class Input;
class ParticleEffect;
class Text;
class Transform;
class World;
} // namespace Engine

namespace App {

// Paints the interface: canvases bottom first by sort order, and inside a
// canvas parents before children and siblings in order (so later ones lie
// on top). Images become shapes (rectangles, rounded panels, circles,
// stars) or vector icons (see SpritePictures.h) with their colour, alpha
// and fill; panels standing on their own cast a soft shadow; buttons are
// raised keys that sink while held down; texts become labels; a scroll
// view clips its content to its own rectangle.
class InterfaceDrawer {
public:
    // The screen-space canvases, over everything else.
    void PaintScreenCanvases(Engine::World& world, DrawList& list);
    // The world-space canvases (labels over map nodes), seen through the camera.
    void PaintWorldCanvases(Engine::World& world, const CameraView& view, DrawList& list);

private:
    // Turns points of a canvas's own space into window pixels.
    struct Mapper {
        const CameraView* view = nullptr;  // world-space canvases
        Placement canvas;                  // the canvas in the world (world-space canvases)
        float scaleFactor = 1.0f;          // window pixels per canvas unit (screen-space canvases)
        Engine::Vector2 screen;

        [[nodiscard]] Engine::Vector2 ToWindow(const Engine::Vector3& canvasPoint) const;
        [[nodiscard]] float PixelsPerUnit(const Engine::Vector3& canvasPoint) const;
    };

    void PaintCanvas(const Engine::Canvas& canvas, const Mapper& mapper, DrawList& list);
    // underImage: an image is drawn above this element, so it is part of a
    // panel rather than a panel of its own.
    void Visit(const Engine::Transform& transform, const Placement& parent, const Mapper& mapper, DrawList& list,
               bool underImage);
    // Paints the image; a panel drawn `raised` (no image above it) casts a
    // soft shadow. Returns how far a pushed-in key sank, in the element's units.
    float PaintImage(const Engine::Image& image, const Placement& placement, const Mapper& mapper, DrawList& list,
                     bool raised) const;
    // The bonus theme's picture on a card image ("CardSock" ...); other sprites draw nothing.
    void PaintCardTheme(const Engine::Image& image, const Engine::Rect& bounds, const Engine::Color& color,
                        const Affine& affine, DrawList& list) const;
    void PaintText(const Engine::Text& text, const Placement& placement, const Mapper& mapper, DrawList& list) const;
    void PaintBurst(const Engine::ParticleEffect& effect, const Placement& placement, const Mapper& mapper,
                    DrawList& list) const;

    // The frame's input, which tells which keys are held down.
    const Engine::Input* input = nullptr;
};

} // namespace App
