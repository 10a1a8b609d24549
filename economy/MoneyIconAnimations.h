#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Kiln::UI::Currency {

class CurrencyUI;

// One icon of a money burst. Whenever it is shown it remembers where it
// is, spins by a random half to two turns and flies to its target in the
// display's money flight time, then raises onComplete; hidden, it goes back
// to where it started, ready for the next burst.
class MoneyIconAnimations final : public Engine::Component {
public:
    // Where the icon flies to.
    Engine::Ref<Engine::GameObject> target;
    // The display whose money flight time the icon follows.
    Engine::Ref<CurrencyUI> currency;
    // Raised when the icon arrives.
    Engine::Event<> onComplete;
    // The world position recorded when the icon was last shown.
    Engine::Vector3 startPos;

    // Seconds of the flight: the display's current money flight time (1.5
    // without a display).
    [[nodiscard]] float Duration() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kiln::UI::Currency
