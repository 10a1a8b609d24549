#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;
class Screen;

enum class CanvasRenderMode {
    // Drawn over the scene, scaled to the screen; takes touches.
    ScreenSpaceOverlay,
    // Placed in the 3-D scene and drawn by the camera like any object
    // (labels over map nodes); no screen scaling and no touches.
    WorldSpace,
};

// The root of an interface. Its object's transform is the origin of canvas
// space, which is where every element under it has its world position:
//
//   Canvas units are reference pixels of the 1125 x 2436 portrait layout,
//   scaled to the screen. The origin is the canvas centre, x points right,
//   y up, z is unused (0). Keep the canvas object at the world origin with no
//   rotation and unit scale; then an element's Transform::Position() is its
//   canvas point, and moving an element's transform (tweens, flights of
//   icons from one counter to another) moves it on screen.
//
// Scaling follows the screen size: the scale factor (screen pixels per
// canvas unit) blends, in log space, between width/referenceWidth and
// height/referenceHeight by the match factor (0 matches width, 1 height).
// The canvas size in units is the screen size divided by that factor. When
// it changes, the canvas lays out its rect transforms again (see
// RectTransform for the anchor rule).
class Canvas final : public Component {
public:
    [[nodiscard]] CanvasRenderMode RenderMode() const noexcept { return renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode = mode; }
    // Higher sort orders draw on top and take touches first; equal ones in
    // creation order. A canvas inside another canvas is part of that one.
    [[nodiscard]] int SortOrder() const noexcept { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }
    [[nodiscard]] Vector2 ReferenceResolution() const noexcept { return referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 keeps the reference width on screen, 1 the reference height.
    [[nodiscard]] float MatchWidthOrHeight() const noexcept { return match; }
    void SetMatchWidthOrHeight(float value);

    // The screen size in pixels this canvas is laid out for.
    [[nodiscard]] Vector2 ScreenSize() const;
    // Screen pixels per canvas unit (1 for world-space canvases).
    [[nodiscard]] float ScaleFactor() const;
    // The canvas size in canvas units.
    [[nodiscard]] Vector2 Size() const;

    // A screen point (pixels, bottom-left origin) as a canvas point (units,
    // centre origin), and back.
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // A screen point as the world position of that point on this canvas,
    // and a world position on this canvas as a screen point.
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screenPoint) const;
    [[nodiscard]] Vector2 WorldToScreen(const Vector3& worldPoint) const;

    // Lays out every rect transform under the canvas for the current screen.
    void Layout();
    // The root canvas the object belongs to, or nullptr outside any canvas.
    [[nodiscard]] static Canvas* Of(const GameObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Screen& GetScreen() const;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1125.0f, 2436.0f};
    float match = 0.0f;
    int sortOrder = 0;
};

} // namespace Engine
