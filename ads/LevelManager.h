#pragma once

#include "engine/core/Event.h"

#include <optional>

namespace Kiln::SceneManagement {

// The gate through which the level flow reports a level's start and end: it
// advances CurrentLevel, the only place that does, forwards each report to
// analytics and raises the matching event. It lives beside the analytics
// facade it reports to; the shell below cannot reach that facade. Listeners
// of its class-wide events leave by dropping their subscriptions.
class LevelManager {
public:
    // A regular or bonus level started.
    static inline Engine::Event<> LevelStart;
    // A regular or bonus level was completed.
    static inline Engine::Event<> LevelComplete;
    // A regular level was given up after running out of moves.
    static inline Engine::Event<> LevelFail;

    // True from a regular level's start until its end.
    [[nodiscard]] static bool IsLevelPlaying() noexcept { return isLevelPlaying; }

    static void StartLevel();
    static void StartBonusLevel();
    // Reports the completion of the current level with its score (the stars,
    // 0 for a skip) and advances CurrentLevel by one.
    static void InitLevelComplete(std::optional<int> score);
    // A bonus level leaves CurrentLevel as it is.
    static void InitBonusLevelComplete();
    // A retry after running out of moves passes no score.
    static void InitLevelFail(std::optional<int> score);

private:
    static inline bool isLevelPlaying = false;
};

} // namespace Kiln::SceneManagement
