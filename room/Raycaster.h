#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Physics.h"
#include "engine/math/Vector2.h"

namespace Main::Scripts::Room {

// The room's taps: when the primary pointer goes down on the scene (not on
// the screen's interface), a ray from the main camera through the pointer
// finds the nearest collider on the masked layers, with no distance limit;
// the first IInteractable on that collider's object or above it is told.
// Items are hit through the parts of their shown model and their labels,
// which all sit below the item's object.
class Raycaster final : public Engine::Component {
public:
    // The layers taps can hit.
    Engine::LayerMask layerMask = Engine::AllLayers;

    // Casts from the main camera through a screen point (pixels, bottom-left
    // origin) and tells what it hits; returns whether something was told.
    bool CastAt(Engine::Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription pressed;
};

} // namespace Main::Scripts::Room
