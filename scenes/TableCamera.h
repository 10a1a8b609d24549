#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Huedeck {

// Keeps the game scene's camera above the table, looking straight down
// with the far edge of the table at the top of the screen, at the height
// that fits the cards' play area between the interface strips (currency
// and star panel on top, power-ups and banner below) whatever the screen's
// shape, so that no card rests under a control that would take its taps.
class TableCamera final : public Engine::Component {
public:
    // Vertical field of view in degrees.
    static constexpr float kFieldOfView = 40.0f;
    // Heights of the interface strips in reference canvas units (the
    // interface is laid out 1125 units wide and scales with the width).
    static constexpr float kTopStripUnits = 440.0f;
    static constexpr float kBottomStripUnits = 440.0f;
    static constexpr float kReferenceWidth = 1125.0f;
    // Room around the play area for lifted cards and pins.
    static constexpr float kPlayMargin = 0.3f;

    // Places the camera for the current screen.
    void Frame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription resized;
};

} // namespace Huedeck
