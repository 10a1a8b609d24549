#pragma once

#include "shell/ItemDataHolder.h"
#include "shell/SceneType.h"

#include "shell/RunState.h"

#include <array>
#include <cstddef>

namespace Main::Scripts::GlobalSettings {

// The game's tunables: values with code defaults, replaced once per launch
// by remote configuration before the first level loads, and the few
// in-level counters that live beside them. One set belongs to each run of
// the game (its world), so a new run starts from the defaults.
class GlobalSettings : public Kiln::Utilities::RunState<GlobalSettings> {
public:
    // Positions of the level order: one per shipped regular level.
    static constexpr std::size_t LevelOrderLength = 50;

    // The settings of the game that runs now, or the code defaults when no
    // game runs (a tool reading a save); for reading only.
    [[nodiscard]] static const GlobalSettings& CurrentOrDefaults();

    // Seconds of the card-swap animation between decks.
    float switchAnimDuration = 0.4f;
    // Seconds of the card-swap animation inside one deck.
    float switchInsideAnimDuration = 0.25f;

    // Seconds per energy regeneration step; default of "EBTimerSeconds".
    int EnergyRegenTimeSeconds = 900;
    // The regeneration countdown is saved every this many seconds.
    int EnergyTimeSaveSeconds = 10;
    // Energy added per regeneration step.
    int EnergyRegenAmount = 10;
    // Tank size increase per tank upgrade.
    int EnergyTankIncreaseAmount = 2;
    // Money price of one energy purchase.
    int EnergyBuyingCost = 400;
    // Energy bought per purchase or granted per rewarded video.
    int EnergyBuyingAmount = 25;
    // Initial tank size; default of "MaxEnergy".
    int MaxEnergy = 70;

    // Seconds between daily rewards; default of "DailyRewardSeconds".
    int DailyRewardedTimeSeconds = 300;
    // The daily-reward countdown is saved every this many seconds.
    int DailyRewardedTimerSaveSeconds = 10;
    // Money of one daily reward; default of "DailyReward".
    int DailyReward = 600;

    // After a finished level the game returns to the room only when
    // CurrentLevel is greater than this; otherwise the next level follows.
    int LevelCountBeforeRoom = 2;
    // Play order of the level assets: position i holds the index of the
    // level asset played as level i + 1.
    std::array<int, LevelOrderLength> LevelOrder = [] {
        std::array<int, LevelOrderLength> order{};
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        return order;
    }();
    // The room items' upgrade tables, replaced by the "RoomItemData" remote document.
    ItemDataHolder DefaultItemHolder = {{
        {{2, 4, 7, 10, 15, 20}, {false, false, false, false, false, false}},
        {{2, 3, 5, 8, 12, 18}, {true, false, false, false, false, false}},
        {{2, 3, 5, 8, 12, 18}, {false, true, true, false, true, false}},
        {{1, 2, 3, 6, 10, 15}, {false, false, false, false, false, false}},
        {{1, 2, 3, 6, 10, 15}, {false, false, false, false, true, false}},
        {{3, 4, 7, 10, 15, 20}, {false, false, false, true, false, true}},
        {{2, 3, 5, 8, 12, 18}, {false, true, false, true, false, true}},
        {{2, 3, 5, 8, 12, 18}, {false, false, false, false, false, false}},
        {{2, 4, 7, 10, 15, 20}, {false, false, false, false, false, false}},
    }};

    // Tuning values kept for the remote tuning sheet; no feature reads them.
    int ThreeStarPercentage = 20;
    int TwoStarPercentage = 50;
    int OneStarPercentage = 70;
    int IncomePerStar = 25;
    int IncomeRewardedMultiplier = 5;
    int IncomeAnimationAddCount = 5;
    int IncomePerStarLVL1 = 5;
    int IncomePerStarLVL2 = 15;
    int IncomePerStarLVL3 = 20;
    int IncomePerStarLVL4 = 20;
    float NoThanksButtonDelay = 0.75f;

    // The player has tapped to start the current level.
    bool IsInGameStarted = false;
    // Card selections made in the current level.
    int InputCount = 0;
    // Decks completed in the current level.
    int DeckCompletedCount = 0;
    // The kind of scene last asked for.
    SceneType LoadedSceneType = SceneType::GameScene;

    // Clears the in-level counters (IsInGameStarted, InputCount,
    // DeckCompletedCount); called when a level starts and when it is won.
    void ResetInGame();
    // Logs DefaultItemHolder as a "RoomItemData" document, for building the
    // remote value from the code defaults.
    void ConvertJson() const;
};

} // namespace Main::Scripts::GlobalSettings
