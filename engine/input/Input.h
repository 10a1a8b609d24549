#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class PointerEvents;

enum class PointerAction { Down, Move, Up };

// One pointer event as the app, a test or a simulator queues it.
struct PointerInput {
    PointerAction action = PointerAction::Down;
    Vector2 position;  // screen pixels, bottom-left origin
    int pointerId = 0;
};

// The frame's pointer input. Events queued between frames are handled at
// the input phase of the next frame, in queue order: each goes to the
// interface first (the topmost raycast target under the pointer, canvases
// by sort order, later siblings on top), and only a press that found no
// interface element reaches the scene (or one that found only an element
// passing presses through, see PointerEvents). A scene press that comes up again
// without dragging is a tap, raised as SceneTapped (touch selection listens).
//
// Pointer 0 is the mouse or the first finger; pointers 0..MaxPointers-1 are
// tracked, others are dropped. The polling queries describe the frame's
// input phase: down and up are true in the frame their event was handled.
//
// A world-scoped system reached as `world.System<Input>()`.
class Input final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Input;
    static constexpr int MaxPointers = 10;

    explicit Input(World& world);
    void Tick(World& world) override;

    // Queues an event for the next frame's input phase.
    void Queue(const PointerInput& input);
    void QueuePointerDown(Vector2 screenPoint, int pointerId = 0);
    void QueuePointerMove(Vector2 screenPoint, int pointerId = 0);
    void QueuePointerUp(Vector2 screenPoint, int pointerId = 0);
    // A tap as a finger makes it: down in the next frame, up in the one after.
    void TapAt(Vector2 screenPoint, int pointerId = 0);
    // Taps where the object is seen: the centre of its rect for elements of
    // the screen's interface, else the centre of its collider (or of its
    // rect, or its position) through the main camera. Returns false, queuing nothing, when the object is
    // not on screen or there is no camera to see it.
    bool TapObject(const GameObject& object, int pointerId = 0);
    // Where TapObject would tap, when the object is on screen.
    [[nodiscard]] std::optional<Vector2> ScreenPointOf(const GameObject& object) const;
    // A drag from one point to another in the given number of move steps
    // (one per frame), then a release.
    void DragFromTo(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    [[nodiscard]] bool HasQueuedInput() const noexcept { return !queue.empty(); }

    // Polling, for the frame after its input phase.
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    // Where pointer 0 last was, in screen pixels.
    [[nodiscard]] Vector2 MousePosition() const noexcept { return pointers[0].position; }
    // Whether the pointer's current (or last) press went down on an interface element.
    [[nodiscard]] bool IsPointerOverInterface(int pointerId = 0) const;
    // Whether a pointer is held down on the element and the element still
    // has the press (it took the press, and no drag took it away): a
    // button shows itself pushed in for as long as this holds.
    [[nodiscard]] bool IsPressing(const GameObject& element) const;

    // Movement in screen pixels beyond which a press becomes a drag (and no tap).
    [[nodiscard]] float DragThreshold() const noexcept { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels > 0.0f ? pixels : 0.0f; }

    // A press on the scene (no interface element under it).
    Event<const PointerEventData&> ScenePointerDown;
    // The release of a scene press.
    Event<const PointerEventData&> ScenePointerUp;
    // A scene press released without dragging.
    Event<const PointerEventData&> SceneTapped;

private:
    struct Pointer {
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> touched;     // element the press went down on
        Ref<PointerEvents> pressed;  // element that took the press
        Ref<PointerEvents> dragged;  // element that takes the drag
        Ref<PointerEvents> hovered;  // element under the pointer for enter and exit
        bool down = false;
        bool overInterface = false;
        bool dragging = false;
        bool clickEligible = false;
        bool wentDown = false;  // this frame
        bool wentUp = false;    // this frame
    };
    struct Queued {
        PointerInput input;
        std::int64_t tick;  // the input tick that handles it
    };

    void Handle(const PointerInput& input);
    void HandleDown(Pointer& pointer, const PointerEventData& data);
    void HandleMove(Pointer& pointer, const PointerEventData& data);
    void HandleUp(Pointer& pointer, const PointerEventData& data);
    void UpdateHover(Pointer& pointer, const PointerEventData& data);
    void QueueAt(const PointerInput& input, std::int64_t ticksAhead);
    [[nodiscard]] const Pointer* Find(int pointerId) const;

    World& world;
    std::array<Pointer, MaxPointers> pointers{};
    // A vector, not a deque: the queue rarely holds more than a few events,
    // and its room, once grown, is kept, so a finger dragging every frame
    // queues without allocating.
    std::vector<Queued> queue;
    std::int64_t tick = 0;
    float dragThreshold = 10.0f;
};

} // namespace Engine
