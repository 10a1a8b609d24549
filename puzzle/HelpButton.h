#pragma once

#include "puzzle/PowerUpButton.h"

#include "engine/core/Event.h"

namespace Main::Scripts::UserInterface {

// The hint power-up: a grant shows the hinted pair on the table until the
// player taps a card. It unlocks from level 3 on, when the level starts,
// and it is pressable while the board is at rest, no hint is showing and
// a hint exists, so a paid hint always shows a move.
class HelpButton final : public PowerUpButton {
public:
    static constexpr int UnlockLevel = 3;

    // Raised when a hint is granted.
    Engine::Event<> OnHelp;

    HelpButton();

    // Makes the button pressable, or not.
    void SetInteractable(bool value) { SetPressable(value); }

protected:
    void Awake() override;

    void Grant() override { OnHelp.Invoke(); }
    [[nodiscard]] bool CanUseNow() const override;
    [[nodiscard]] bool ShouldUnlock() const override;
    [[nodiscard]] bool SavedLocked() const override;
    void SaveUnlocked() const override;

private:
    Engine::Subscription helpGranted;
};

} // namespace Main::Scripts::UserInterface
