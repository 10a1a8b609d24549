#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Huedeck {

// Keeps the game scene's camera above the table, looking straight down
// with the far edge of the table at the top of the screen, at the height
// that frames the table's visible rectangle whatever the screen's shape.
class TableCamera final : public Engine::Component {
public:
    // Vertical field of view in degrees.
    static constexpr float kFieldOfView = 40.0f;

    // Places the camera for the current screen.
    void Frame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription resized;
};

} // namespace Huedeck
