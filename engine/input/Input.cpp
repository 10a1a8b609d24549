/*
 * Turns queued pointer input into interface events, scene events and the state the polling queries
 * read. The queueing calls stamp each entry with a coming tick. Tick takes the due entries and
 * hands them to Handle, which finds the interface element under the point, updates hover and
 * passes the event on by action. A press fixes which handlers own the press and the drag; later
 * moves and the release work from that stored choice, and only hover and the click test look again
 * at what lies under the pointer.
 */
#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider.h"
#include "engine/input/InterfaceRaycaster.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {
using PointerEvent = Event<const PointerEventData&> PointerEvents::*;

// Handlers are looked up again at each delivery: an earlier handler may
// have hidden or destroyed the element.
void Deliver(const Ref<PointerEvents>& handler, PointerEvent event, const PointerEventData& data) {
    PointerEvents* events = handler.Get();
    if (events == nullptr || !events->IsActiveAndEnabled()) return;
    (events->*event).Invoke(data);
}

// Pointer handlers inside a non-interactable canvas group do not react.
PointerEvents* InteractiveHandler(GameObject* element, PointerRole role) {
    // Interaction is tested at the touched element, before the walk up its parents, so a touch
    // that fails it reaches no parent's handler either.
    if (element == nullptr || !CanvasGroup::AllowsInteraction(element->GetTransform())) return nullptr;
    return HandlerFor(*element, role);
}
} // namespace

Input::Input(World& owner) : world(owner) {}

void Input::Tick(World& /*world*/) {
    ++tick;
    for (Pointer& pointer : pointers) {
        // Cleared before the queue is handled, so a press or release shows for one tick. If both
        // are handled in the same tick, both flags end up set.
        pointer.wentDown = false;
        pointer.wentUp = false;
    }
    // Handlers may queue more input; it lands on later ticks, never this one.
    while (!queue.empty() && queue.front().tick <= tick) {
        // Copied and erased before handling, since a handler that queues input inserts into this
        // vector and would invalidate a reference to its front entry.
        const PointerInput input = queue.front().input;
        queue.erase(queue.begin());
        Handle(input);
    }
}

void Input::Queue(const PointerInput& input) { QueueAt(input, 0); }

void Input::QueuePointerDown(Vector2 screenPoint, int pointerId) {
    Queue({PointerAction::Down, screenPoint, pointerId});
}

void Input::QueuePointerMove(Vector2 screenPoint, int pointerId) {
    Queue({PointerAction::Move, screenPoint, pointerId});
}

void Input::QueuePointerUp(Vector2 screenPoint, int pointerId) { Queue({PointerAction::Up, screenPoint, pointerId}); }

// With the tick at 7, the down is handled at tick 8 and the up at 9, so GetMouseButton reports the
// pointer held after tick 8.
void Input::TapAt(Vector2 screenPoint, int pointerId) {
    QueueAt({PointerAction::Down, screenPoint, pointerId}, 0);
    QueueAt({PointerAction::Up, screenPoint, pointerId}, 1);
}

// The last move lands exactly on the end point, one tick before the release. From x 0 to 100 in 4
// steps, the moves go to 25, 50, 75 and 100. A step count below 1 still gives one move, straight
// to the end.
void Input::DragFromTo(Vector2 from, Vector2 to, int steps, int pointerId) {
    const int moves = std::max(1, steps);
    QueueAt({PointerAction::Down, from, pointerId}, 0);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        QueueAt({PointerAction::Move, from + (to - from) * t, pointerId}, i);
    }
    QueueAt({PointerAction::Up, to, pointerId}, moves + 1);
}

std::optional<Vector2> Input::ScreenPointOf(const GameObject& object) const {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    const Vector2 screenSize = world.System<Screen>().Size();
    std::optional<Vector2> point;
    const Canvas* canvas = Canvas::Of(object);
    const RectTransform* rect = RectTransform::Of(object);
    const bool overlay = canvas != nullptr && rect != nullptr && canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    if (overlay) {
        point = canvas->WorldToScreen(rect->WorldCenter());
    } else if (const Camera* camera = Camera::Main(world)) {
        // A scene object, or an element of a canvas in the world (a label over an item): seen through the camera.
        const Collider* collider = object.GetComponent<Collider>();
        const Vector3 middle = rect != nullptr ? rect->WorldCenter() : object.GetTransform().Position();
        // A collider's centre wins over the rect's centre, which in turn wins over the plain
        // position.
        const Vector3 target = collider != nullptr ? collider->WorldCenter() : middle;
        const Vector3 seen = camera->WorldToScreenPoint(target);
        // A target behind the camera or nearer than its near plane leaves the point empty, which
        // the test below turns into no result.
        if (seen.z >= camera->NearClipPlane()) point = Vector2{seen.x, seen.y};
    }
    // The screen's edges count as on screen: on a screen 800 wide, x = 800 passes and 800.5 does
    // not.
    if (!point || point->x < 0.0f || point->y < 0.0f || point->x > screenSize.x || point->y > screenSize.y) {
        return std::nullopt;
    }
    return point;
}

bool Input::TapObject(const GameObject& object, int pointerId) {
    const std::optional<Vector2> point = ScreenPointOf(object);
    if (!point) return false;
    TapAt(*point, pointerId);
    return true;
}

// Gives null for an id outside the tracked range, which the polling queries answer with false.
// Mouse buttons use the same index, so button 1 reads pointer 1.
const Input::Pointer* Input::Find(int pointerId) const {
    if (pointerId < 0 || pointerId >= MaxPointers) return nullptr;
    return &pointers[static_cast<std::size_t>(pointerId)];
}

bool Input::GetMouseButtonDown(int button) const {
    const Pointer* pointer = Find(button);
    return pointer != nullptr && pointer->wentDown;
}

bool Input::GetMouseButton(int button) const {
    const Pointer* pointer = Find(button);
    return pointer != nullptr && pointer->down;
}

bool Input::GetMouseButtonUp(int button) const {
    const Pointer* pointer = Find(button);
    return pointer != nullptr && pointer->wentUp;
}

bool Input::IsPointerOverInterface(int pointerId) const {
    const Pointer* pointer = Find(pointerId);
    return pointer != nullptr && pointer->overInterface;
}

// Compares with the element that owns the press handler, which can be a parent of the one touched.
bool Input::IsPressing(const GameObject& element) const {
    return std::ranges::any_of(pointers, [&element](const Pointer& pointer) {
        const PointerEvents* pressed = pointer.pressed.Get();
        return pointer.down && pressed != nullptr && &pressed->GetGameObject() == &element;
    });
}

void Input::QueueAt(const PointerInput& input, std::int64_t ticksAhead) {
    // The tick has already advanced when handlers run, so input queued during tick 8 is due at 9
    // at the earliest.
    const Queued entry{input, tick + 1 + ticksAhead};
    // Keep the queue ordered by tick, and by queuing order within a tick.
    const auto at = std::upper_bound(queue.begin(), queue.end(), entry.tick,
                                     [](std::int64_t due, const Queued& queued) { return due < queued.tick; });
    // Goes in after entries of equal tick: with entries due at 8, 8 and 10, a new one for 8
    // becomes the third.
    queue.insert(at, entry);
}

void Input::Handle(const PointerInput& input) {
    if (input.pointerId < 0 || input.pointerId >= MaxPointers) {
        Log::Warning("Pointer " + std::to_string(input.pointerId) + " is beyond the tracked pointers; event dropped");
        return;
    }
    Pointer& pointer = pointers[static_cast<std::size_t>(input.pointerId)];
    // A press whose release never came (a lost window) ends before a new one.
    if (input.action == PointerAction::Down && pointer.down) Handle({PointerAction::Up, pointer.position, input.pointerId});
    // A release without a press only records the position: it raises no event and leaves hover and
    // wentUp as they were.
    if (input.action == PointerAction::Up && !pointer.down) {
        pointer.position = input.position;
        return;
    }
    PointerEventData data;
    data.pointerId = input.pointerId;
    data.position = input.position;
    // Must be taken before pointer.position is overwritten below, or the delta would be zero.
    data.delta = input.position - pointer.position;
    data.pressPosition = input.action == PointerAction::Down ? input.position : pointer.pressPosition;
    data.target = TopmostInterfaceElement(world.System<Screen>(), input.position);
    pointer.position = input.position;
    // Hover is settled before the action, so an element gets Enter before the PointerDown of the
    // same event.
    UpdateHover(pointer, data);
    switch (input.action) {
    case PointerAction::Down: HandleDown(pointer, data); break;
    case PointerAction::Move: HandleMove(pointer, data); break;
    case PointerAction::Up: HandleUp(pointer, data); break;
    }
}

void Input::HandleDown(Pointer& pointer, const PointerEventData& data) {
    pointer.down = true;
    pointer.wentDown = true;
    pointer.dragging = false;
    pointer.pressPosition = data.position;
    pointer.touched = data.target;
    // Press and drag are looked up separately and may belong to different elements, such as a
    // button and the scroll view around it.
    pointer.pressed = InteractiveHandler(data.target.Get(), PointerRole::Press);
    pointer.dragged = InteractiveHandler(data.target.Get(), PointerRole::Drag);
    const bool passedThrough = !pointer.pressed && pointer.dragged && pointer.dragged->PassesPressesToScene();
    // An element without any handler still keeps the press from the scene. The result stays in
    // force through the release, wherever the pointer moves meanwhile.
    pointer.overInterface = static_cast<bool>(data.target) && !passedThrough;
    if (!pointer.overInterface) {
        pointer.pressed.Reset();
        // A pass-through element keeps the drag the scene press may become.
        if (!passedThrough) pointer.dragged.Reset();
        pointer.clickEligible = false;
        ScenePointerDown.Invoke(data);
        return;
    }
    pointer.clickEligible = static_cast<bool>(pointer.pressed);
    Deliver(pointer.pressed, &PointerEvents::PointerDown, data);
}

void Input::HandleMove(Pointer& pointer, const PointerEventData& data) {
    if (!pointer.down) return;
    // Measured in a straight line from the press, not along the path. With a threshold of 10, a
    // distance of exactly 10 is not yet a drag; once begun, the drag lasts even if the pointer
    // returns.
    if (!pointer.dragging && (data.position - pointer.pressPosition).Magnitude() > dragThreshold) {
        pointer.dragging = true;
        if (pointer.dragged) {
            // A drag taken by another element (a scroll view around a
            // button) releases the press and cancels its click.
            if (pointer.pressed && !(pointer.pressed == pointer.dragged)) {
                Deliver(pointer.pressed, &PointerEvents::PointerUp, data);
                pointer.pressed.Reset();
                pointer.clickEligible = false;
            }
            Deliver(pointer.dragged, &PointerEvents::BeginDrag, data);
        }
    }
    // The move that crosses the threshold therefore delivers BeginDrag and then Drag with the same
    // data. For a scene press that kept no drag handler, Deliver does nothing.
    if (pointer.dragging) Deliver(pointer.dragged, &PointerEvents::Drag, data);
}

void Input::HandleUp(Pointer& pointer, const PointerEventData& data) {
    pointer.down = false;
    pointer.wentUp = true;
    if (!pointer.overInterface) {
        // Reached with a handler when a pass-through element took the drag; its EndDrag comes
        // before the scene's release event.
        if (pointer.dragging) Deliver(pointer.dragged, &PointerEvents::EndDrag, data);
        pointer.dragged.Reset();
        ScenePointerUp.Invoke(data);
        if (!pointer.dragging) SceneTapped.Invoke(data);
        return;
    }
    if (pointer.dragging) Deliver(pointer.dragged, &PointerEvents::EndDrag, data);
    // The local copy lets the pointer give up its press before handlers run, while PointerUp and
    // Click still know whom to reach.
    const Ref<PointerEvents> pressed = pointer.pressed;
    pointer.pressed.Reset();
    pointer.dragged.Reset();
    Deliver(pressed, &PointerEvents::PointerUp, data);
    if (!pointer.clickEligible || !pressed) return;
    // A click needs the release over the element that took the press.
    if (InteractiveHandler(data.target.Get(), PointerRole::Press) == pressed.Get()) {
        Deliver(pressed, &PointerEvents::Click, data);
    }
}

void Input::UpdateHover(Pointer& pointer, const PointerEventData& data) {
    PointerEvents* now = InteractiveHandler(data.target.Get(), PointerRole::Hover);
    // Handlers are compared, not touched elements, so moving between two children of one hover
    // handler raises nothing.
    if (now == pointer.hovered.Get()) return;
    // Kept because the new handler is stored before Exit goes out; Exit always precedes Enter.
    const Ref<PointerEvents> previous = pointer.hovered;
    pointer.hovered = now;
    Deliver(previous, &PointerEvents::Exit, data);
    Deliver(pointer.hovered, &PointerEvents::Enter, data);
}

} // namespace Engine
