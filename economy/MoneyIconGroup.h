#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Kiln::UI::Currency {

class MoneyIconAnimations;

// A ready-made burst of money icons, its children, that fly into the money
// counter when money is added.
class MoneyIconGroup final : public Engine::Component {
public:
    // The counter icon the burst flies to.
    Engine::Ref<Engine::GameObject> target;

    // Shows every icon of the burst; each one that arrives pulses the target
    // and hides itself. 2.5 s later the target's scale is set back to 1.
    void Init();

    // The burst's icons, collected when the group was first shown.
    [[nodiscard]] const std::vector<Engine::Ref<MoneyIconAnimations>>& Anims() const noexcept { return anims; }

protected:
    void OnEnable() override;

private:
    void Arrived(MoneyIconAnimations& icon);
    Engine::Routine ResetTargetScale();

    std::vector<Engine::Ref<MoneyIconAnimations>> anims;
    std::vector<Engine::Subscription> arrivals;
    Engine::RoutineHandle reset;
    bool collected = false;
};

} // namespace Kiln::UI::Currency
