#pragma once

#include "engine/core/Event.h"
#include "shell/RunState.h"

namespace Kiln::Economy {

// The player's money, star and energy balances, kept in the preference
// store and read from it each time. No balance ever falls below zero: an
// adjustment that would go below stores 0, and a damaged negative value
// reads as 0. Other features change money and stars through the currency
// display, which calls this.
class GameEconomy {
public:
    // The balances' events, which belong to the run of the game (its world).
    struct Events : Utilities::RunState<Events> {
        // Raised after every money adjustment with the new balance and whether it went up.
        Engine::Event<int, bool> OnPlayerMoneyUpdate;
        // Raised after every star adjustment with the new balance and whether it went up.
        Engine::Event<int, bool> OnPlayerStarUpdated;
    };
    // The events of the game that runs now.
    [[nodiscard]] static Events& Current() { return Events::Current(); }

    // Money ("PlayerMoney", default 0).
    [[nodiscard]] static int PlayerMoney();
    // Stars ("PlayerStar", default 0).
    [[nodiscard]] static int PlayerStar();

    // The energy tank size ("MaxEnergy", default GlobalSettings::MaxEnergy).
    // Changing it leaves the current energy as it is.
    [[nodiscard]] static int MaxEnergy();
    static void SetMaxEnergy(int value);
    // Energy available now ("CurrentEnergy", default the tank size, so a
    // fresh player starts full).
    [[nodiscard]] static int CurrentEnergy();
    static void SetCurrentEnergy(int value);

    // Adds the amount (negative to take), stopping at 0 and at the largest
    // storable balance, stores the result and raises OnPlayerMoneyUpdate.
    static void AdjustPlayerMoney(int amount);
    // The same for stars and OnPlayerStarUpdated.
    static void AdjustPlayerStar(int amount);

    [[nodiscard]] static bool HasPlayerEnoughMoney(int amount);
    [[nodiscard]] static bool HasPlayerEnoughStar(int amount);
};

} // namespace Kiln::Economy
