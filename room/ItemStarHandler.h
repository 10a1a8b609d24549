#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Main::Scripts::Room {

class Item;

// The stars an item still needs for its next level, saved under
// "Item_{id}_Required_Star_", and the spending of stars into it.
//
// A spend is one saved step: the stars leave the balance and the
// requirement together at the tap, so a game closed or killed at any
// moment has neither lost a star nor kept one it paid. The star icons fly
// afterwards and the label counts down when the last one lands; a
// requirement left at 0 below the top level (a game closed before the
// icons landed) counts as paid, and the next tap upgrades the item.
class ItemStarHandler final : public Engine::Component {
public:
    // Seconds between two star icons of one spend.
    static constexpr float StarInterval = 0.05f;
    // The squash of a payment that leaves stars to pay: its share of the
    // model's size, and each half's seconds.
    static constexpr float SquashSeconds = 0.12f;

    Engine::Ref<Item> item;
    // Flies the star icons; without it the payment still happens.
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;

    // Stars still needed for the next level (0 or less: paid).
    [[nodiscard]] int RequiredStar() const noexcept { return requiredStar; }
    // Stars paid and still flying to the label, which shows them as needed until they land.
    [[nodiscard]] int StarsInFlight() const noexcept { return starsInFlight; }
    // What the label shows: the stars needed, counting those still on their way.
    [[nodiscard]] int ShownRequiredStar() const noexcept;
    // Paid for the next level but not yet upgraded.
    [[nodiscard]] bool IsPaid() const noexcept { return requiredStar <= 0; }

    // Reads the saved requirement (the table's for the level when none is
    // saved); at the top level only hides the label.
    void SetStarValues();
    // The spending routine of one tap (see the class comment).
    Engine::Routine SpendStar();
    // Sets the requirement and saves it.
    void SetRequiredStar(int value);
    // The saved requirement, or the table's for the current level when none is saved.
    [[nodiscard]] int GetRequiredStar() const;
    // Squashes the current model and opens the item for taps again when it is back.
    void TapTapStarAnimation();

    // The squash factor of an item type, as a share of its size.
    [[nodiscard]] static float SquashScaleOf(int itemTypeValue);

private:
    // Takes `stars` off the balance and off the requirement as one saved step.
    void PayStars(int stars);
    // The last icon of a spend has landed (or there was none to fly).
    void StarsLanded();

    int requiredStar = 0;
    int starsInFlight = 0;
};

} // namespace Main::Scripts::Room
