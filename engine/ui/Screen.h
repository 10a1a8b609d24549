#pragma once

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;

// The display the game is shown on: its size in pixels, set by the app (or a
// test), and the canvases and cameras currently drawn on it.
//
// Screen points are pixels with the origin at the bottom-left corner, x to
// the right and y up. The app turns its window's top-left, y-down events into
// this convention before it queues them.
//
// A world-scoped service reached as `world.System<Screen>()`. It has no work
// of its own per frame; canvases and cameras join it when shown.
class Screen final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Input;
    // The portrait phone the interface is authored for; also the size
    // before the app sets one, so headless runs lay out as on a phone.
    static constexpr Vector2 ReferenceResolution{1125.0f, 2436.0f};

    explicit Screen(World& world);
    void Tick(World& world) override;

    [[nodiscard]] Vector2 Size() const noexcept { return size; }
    [[nodiscard]] float Width() const noexcept { return size.x; }
    [[nodiscard]] float Height() const noexcept { return size.y; }
    // Changes the size and lays out every shown canvas again. Sizes below
    // one pixel are raised to one (a minimised window reports zero).
    void SetSize(Vector2 pixels);

    // Root canvases shown now, bottom first: by sort order, then creation
    // order. Sorted in place; the list is the screen's own.
    [[nodiscard]] const std::vector<Canvas*>& CanvasesBottomFirst();
    // The camera that renders the scene and casts touches: the first shown
    // camera tagged "MainCamera", else the first shown camera, else nullptr.
    [[nodiscard]] Camera* MainCamera() const;
    [[nodiscard]] const std::vector<Camera*>& Cameras() const noexcept { return cameras; }

    // Raised after the size changed and the canvases were laid out.
    Event<Vector2> Resized;

private:
    friend class Canvas;
    friend class Camera;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    Vector2 size = ReferenceResolution;
    std::vector<Canvas*> canvases;
    std::vector<Camera*> cameras;
};

} // namespace Engine
