#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Physics.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

class Camera;
class Selectable;
struct PointerEventData;

// Turns taps on the scene into an ordered selection of objects marked
// Selectable. A tap (down and up without dragging, not taken by the
// interface) is cast from the camera through the touch point; the nearest
// collider decides:
// - on a selectable object: the object is appended to the selection (an
//   object already selected keeps its place and is not added twice), then
//   Selected is raised with it; so a tap on a selected object reports it
//   selected again, and the listener decides what that means;
// - on anything else, or nothing: TappedNothing is raised.
// There is no limit on how many objects are selected; listeners remove the
// ones they refuse. While the component is disabled, taps are ignored (the
// selection and the deselect operations stay as they are).
class TouchSelection final : public Component {
public:
    Event<Selectable&> Selected;
    Event<Selectable&> Deselected;
    Event<> TappedNothing;

    // The selected objects in the order they were selected; destroyed ones are dropped.
    [[nodiscard]] const std::vector<Ref<Selectable>>& SelectedObjects();
    [[nodiscard]] std::size_t SelectedCount();
    [[nodiscard]] bool IsSelected(const Selectable& selectable) const;
    // Removes the object from the selection and raises Deselected with it;
    // does nothing for an object not selected.
    void Deselect(Selectable& selectable);
    // Removes every object, raising Deselected for each in selection order.
    void DeselectAll();

    // The camera taps are cast from; the screen's main camera when none is set.
    [[nodiscard]] Camera* CastCamera() const;
    void SetCamera(Camera* value);
    // Which layers taps can hit.
    [[nodiscard]] LayerMask Layers() const noexcept { return layers; }
    void SetLayers(LayerMask value) { layers = value; }

    // Handles a tap at a screen point as if the input system had delivered it.
    void HandleTap(Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prune();

    std::vector<Ref<Selectable>> selected;
    Ref<Camera> camera;
    Subscription tapSubscription;
    LayerMask layers = AllLayers;
};

} // namespace Engine
