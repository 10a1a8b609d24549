#pragma once

#include "engine/core/Event.h"
#include "shell/RunState.h"

#include <optional>

namespace Kiln::SceneManagement {

// The gate through which the level flow reports a level's start and end: it
// advances CurrentLevel, the only place that does, forwards each report to
// analytics and raises the matching event. It lives beside the analytics
// facade it reports to; the shell below cannot reach that facade. Its
// events and its playing flag belong to the run of the game (its world);
// listeners leave by dropping their subscriptions.
class LevelManager {
public:
    struct Events : Utilities::RunState<Events> {
        // A regular or bonus level started.
        Engine::Event<> LevelStart;
        // A regular or bonus level was completed.
        Engine::Event<> LevelComplete;
        // A regular level was given up after running out of moves.
        Engine::Event<> LevelFail;
        // True from a regular level's start until its end.
        bool isLevelPlaying = false;
    };
    // The gate's events of the game that runs now.
    [[nodiscard]] static Events& Current() { return Events::Current(); }

    // True from a regular level's start until its end.
    [[nodiscard]] static bool IsLevelPlaying() { return Current().isLevelPlaying; }

    static void StartLevel();
    static void StartBonusLevel();
    // Reports the completion of the current level with its score (the stars,
    // 0 for a skip) and advances CurrentLevel by one.
    static void InitLevelComplete(std::optional<int> score);
    // A bonus level leaves CurrentLevel as it is.
    static void InitBonusLevelComplete();
    // A retry after running out of moves passes no score.
    static void InitLevelFail(std::optional<int> score);
};

} // namespace Kiln::SceneManagement
