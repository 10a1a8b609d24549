#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"

// The room's one-at-a-time rule for the floating out-of-stars text: while
// one floats, no other is started.
class OutOfStarsGate final : public Engine::Component {
public:
    bool canOutOfStars = true;
};

// A floating note over a room item, turned to the camera: the
// out-of-stars text of an unaffordable tap, or the completed text of an
// item at its top level. It rises and fades, then is gone.
class OutOfStarsText final : public Engine::Component {
public:
    static constexpr float FloatSeconds = 1.0f;
    static constexpr float RiseUnits = 2.0f;
    static constexpr float TowardsCamera = 1.2f;

    Engine::Ref<Engine::Text> text;
    // The shared one-at-a-time rule of out-of-stars texts; none is an open rule.
    Engine::Ref<OutOfStarsGate> gate;

    // Places the note beside worldPos (further left for furniture), turns it
    // to the camera and floats it away. An out-of-stars note waits while
    // another floats, and leaves without floating.
    void DoAnim(const Engine::Vector3& worldPos, bool isFurniture, bool isCompleted);

private:
    void Place(const Engine::Vector3& worldPos, bool isFurniture);
};
