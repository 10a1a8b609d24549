#pragma once

#include "tools/sim/lib/MovePicker.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "puzzle/Card.h"
#include "puzzle/LevelData.h"

#include <cstdint>
#include <vector>

namespace Huedeck::Sim {

// How one attempt at a level ended.
struct LevelResult {
    // CurrentLevel when the level started.
    int level = 0;
    // The move counter when the level ended.
    int moves = 0;
    // The stars the success panel was given; 0 for a lost level.
    int stars = 0;
    // Game seconds from the level's scene load to its end.
    double seconds = 0.0;
    bool won = false;
    // The level that was played.
    Main::Scripts::GamePlay::LevelData levelData;
};

// Plays the game as a player would, through the same taps: on the game
// scene it taps to start, lifts a card, waits for the deck to open and taps
// the second card, then waits for the swap; it presses continue on the
// success panel, gives up on the out-of-moves prompt, and presses play on
// the meta scene. Call Tick() after every frame.
class AutoPlayer {
public:
    // Frames a lifted card is given to settle before the second tap, as a
    // player's eye needs.
    static constexpr int kSettleFrames = 15;
    // Frames after which a tap that lifted nothing counts as missed.
    static constexpr int kMissedTapFrames = 30;

    AutoPlayer(Engine::World& world, MoveStrategy strategy, std::uint64_t seed);

    // Looks at the game after a frame and queues the next tap, if any.
    void Tick();

    // Every level attempt that ended, in order.
    [[nodiscard]] const std::vector<LevelResult>& Results() const noexcept { return results; }

private:
    enum class Phase { Choose, Lifting, Swapping };

    void OnSceneLoaded(const Engine::Scene& scene);
    void PlayGameScene();
    void PressPlay();
    // Handles the success panel or the out-of-moves prompt; true when one is up.
    bool HandleLevelEnd();
    void PlayMove();
    void ChooseMove();
    void TapSecondCard();
    void Record(bool won, int stars);
    // Taps where the card can be seen; false when no part of it shows.
    bool TapCard(const Main::Scripts::GamePlay::Card& card);
    void TapElement(const Engine::GameObject& element);

    Engine::World& world;
    MoveStrategy strategy;
    Engine::Random random;
    Engine::Subscription sceneLoaded;
    std::vector<LevelResult> results;

    double levelStartTime = 0.0;
    int levelNumber = 0;
    bool levelRecorded = true;
    Phase phase = Phase::Choose;
    int phaseFrames = 0;
    Engine::Ref<Main::Scripts::GamePlay::Card> firstCard;
    Engine::Ref<Main::Scripts::GamePlay::Card> secondCard;
};

} // namespace Huedeck::Sim
