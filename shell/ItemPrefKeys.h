#pragma once

#include "shell/RunState.h"

namespace ProgressionMap {

// The bonus-level cycle's two tunables, replaced by remote configuration,
// for this run of the game (its world). Not stored.
struct ItemPrefKeysTunables : Kiln::Utilities::RunState<ItemPrefKeysTunables> {
    // The level at which the first bonus level appears.
    int BonusLevelFirstAppearing = 5;
    // Regular levels between bonus levels.
    int BonusLevelFrequency = 5;
};

// The bonus-level cycle in the preference store, with its two tunables.
// Nothing is cached: every getter reads the store and every setter writes
// it at once, handing "-----> <key> Set : <value>" to the debug log. Keys
// equal the property names.
class ItemPrefKeys {
public:
    // Positions in one bonus level list; the prompt index wraps here.
    static constexpr int BonusPromptMaxCount = 6;

    // The cycle's tunables (ItemPrefKeysTunables) of the game that runs now.
    [[nodiscard]] static ItemPrefKeysTunables& Tunables() { return ItemPrefKeysTunables::Current(); }

    // The next level to play is a bonus level; stored as 1 or 0, default false.
    [[nodiscard]] static bool BonusLevelReady();
    static void SetBonusLevelReady(bool value);

    // The first bonus level has been offered; stored as 1 or 0, default false.
    [[nodiscard]] static bool BonusLevelFirstAppearingAlreadySeen();
    static void SetBonusLevelFirstAppearingAlreadySeen(bool value);

    // Regular levels completed since the last bonus level; default 0.
    [[nodiscard]] static int BonusLevelCounter();
    static void SetBonusLevelCounter(int value);

    // Position 0..5 in the current bonus level list; default 0. Setting a
    // value of BonusPromptMaxCount or more moves on to the next list
    // (PlayerPrefKeys::BonusLevelListIndex + 1) and stores 0; the log line
    // carries the value given. A stored value outside 0..5 (a damaged save)
    // reads as 0, since bonus levels are looked up by it.
    [[nodiscard]] static int BonusLevelPromptIndex();
    static void SetBonusLevelPromptIndex(int value);
};

} // namespace ProgressionMap
