/*
 * Maps points between screen pixels, canvas units and world space, with one scale factor linking
 * pixels to units. The factor is worked out from the current screen size on each call, and
 * changing one of its inputs through the setters lays the canvas out again if it is active. On
 * enable, an outermost canvas registers with the Screen and then lays itself out; a nested one
 * does neither.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A canvas inside another canvas belongs to the outer one.
bool HasCanvasAbove(const GameObject& object) {
    // Starts at the parent so that the object's own canvas is not counted.
    for (const Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetGameObject().GetComponent<Canvas>() != nullptr) return true;
    }
    return false;
}
} // namespace

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // The floor of 1 keeps the divisions in ScaleFactor finite. With 1.0f as the first argument,
    // std::max also turns NaN into 1.
    referenceResolution = {std::max(1.0f, resolution.x), std::max(1.0f, resolution.y)};
    if (IsActiveAndEnabled()) Layout();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    if (IsActiveAndEnabled()) Layout();
}

Screen& Canvas::GetScreen() const { return GetWorld().System<Screen>(); }

Vector2 Canvas::ScreenSize() const { return GetScreen().Size(); }

float Canvas::ScaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    const Vector2 screen = ScreenSize();
    // Blending in log space makes a match of 0.5 fair to both axes: a
    // screen twice as wide and half as tall keeps the reference scale.
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    // With reference 1125 x 2436, screen 2250 x 2436 and match 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the factor about 1.41.
    return std::exp2(Mathf::LerpUnclamped(widthLog, heightLog, match));
}

Vector2 Canvas::Size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = RectTransform::Of(GetGameObject());
        return rect != nullptr ? rect->SizeDelta() : Vector2::Zero();
    }
    return ScreenSize() / ScaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    // The origin moves to the centre while still in pixels, then the result is scaled. On a 2250 x
    // 4872 screen with factor 2, pixel (2250, 2436) becomes (562.5, 0). CanvasToScreen undoes the
    // steps in reverse order.
    return (screenPoint - ScreenSize() * 0.5f) / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * ScaleFactor() + ScreenSize() * 0.5f;
}

Vector3 Canvas::ScreenToWorld(Vector2 screenPoint) const {
    const Vector2 point = ScreenToCanvas(screenPoint);
    return GetTransform().TransformPoint({point.x, point.y, 0.0f});
}

Vector2 Canvas::WorldToScreen(const Vector3& worldPoint) const {
    const Vector3 local = GetTransform().InverseTransformPoint(worldPoint);
    // Local z is dropped, so a point off the canvas plane lands where it projects straight along
    // the canvas's own z axis.
    return CanvasToScreen({local.x, local.y});
}

void Canvas::Layout() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) rect->Layout();
}

Canvas* Canvas::Of(const GameObject& object) {
    Canvas* outermost = nullptr;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        // Each hit replaces the one before, so the canvas nearest the root wins; the object's own
        // canvas counts as well.
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) outermost = canvas;
    }
    return outermost;
}

void Canvas::Awake() {
    // Layout and the world-space Size both read this component, so one is added unless the object
    // already has it.
    if (RectTransform::Of(GetGameObject()) == nullptr) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (HasCanvasAbove(GetGameObject())) return;
    GetScreen().Add(*this);
    Layout();
}

void Canvas::OnDisable() { GetScreen().Remove(*this); }

} // namespace Engine
