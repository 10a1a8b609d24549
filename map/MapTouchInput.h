#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace ProgressionMap {

// Hands a tap on the map to what it lands on: a ray from the main camera
// through the tap, and the nearest collider it meets; a level node's or the
// final node's collider passes it on as a released touch.
class MapTouchInput final : public Engine::Component {
public:
    // Casts the tap's ray; true when a map collider took it.
    bool HandleTap(Engine::Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription tapped;
};

} // namespace ProgressionMap
