#pragma once

#include "tools/sim/lib/MovePicker.h"
#include "tools/sim/lib/RoomSpender.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "puzzle/Card.h"
#include "puzzle/LevelData.h"

#include <cstdint>
#include <optional>
#include <vector>

class BonusUI;
namespace Main::Scripts::UserInterface {
class BonusSuccessPromptHandler;
class DailyRewardButton;
class HelpButton;
class OutOfMovesPromptHandler;
class PanelChoice;
class PowerUpButton;
class SuccessPanelHandler;
class UndoButton;
} // namespace Main::Scripts::UserInterface
namespace Main::Scripts::FTUE {
class FTUERoomSceneHandler;
class FtueHandlerUI;
}
namespace Main::Scripts::GamePlay {
class DecksController;
class LevelGenerator;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class InputManager;
}
namespace Main::Scripts::Commands {
class CommandInvoker;
}
namespace Kiln::UI {
class AdventureUI;
}
namespace ProgressionMap {
class NodesHolder;
class ProgressionMapManager;
} // namespace ProgressionMap
namespace Kiln::UI::InGame {
class InGameUI;
}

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
    // The regular level asset played (its index in the level list), or -1
    // for a level outside it (a bonus level). Only figures are kept, so a
    // run of thousands of levels stays small.
    int asset = -1;
    // The played level's deck count, move limit and star thresholds (after remote configuration).
    int decks = 0;
    int maxStarCount = 0;
    int threeStarCount = 0;
    int twoStarCount = 0;
    int oneStarCount = 0;
};

// How a bonus level ended: CurrentLevel while it was played (a bonus level
// does not advance it), the stars its panel paid and its game seconds.
struct BonusResult {
    int level = 0;
    int stars = 0;
    double seconds = 0.0;
};

// Plays the game as a player would, through the same taps: on the game
// scene it taps to start, lifts a card, waits for the deck to open and taps
// the second card, then waits for the swap; it presses continue on the
// success panel, gives up on the out-of-moves prompt, and presses play on
// the meta scene (where the map shows, it first taps the newest node once
// its unlock has played, as a player looks at where they are). It claims
// the room's bonus prompt (unless told to leave it) and presses continue on
// the bonus success panel. Taking offers, it watches the success panel's
// and the bonus panel's video and claims extra moves instead (once per
// prompt, and at most kMaxClaims times a level, so that a level still
// ends). On the first level's tutorial it taps where the finger points;
// it collects the daily reward whenever it is ready (unless told not to);
// with money it buys a hint once a level, then an undo of a move (a free
// use is taken too, never a video). Call Tick() after every frame.
class AutoPlayer {
public:
    // Frames a lifted card is given to settle before the second tap, as a
    // player's eye needs.
    static constexpr int kSettleFrames = 15;
    // Frames after which a tap that lifted nothing counts as missed.
    static constexpr int kMissedTapFrames = 30;

    // Extra-move claims a level may take before the player gives up.
    static constexpr int kMaxClaims = 3;
    // Frames the player waits on the map for the newest node to take a tap.
    static constexpr int kMapPatienceFrames = 600;
    // Frames between two taps on a node whose click has not come.
    static constexpr int kRetapFrames = 20;

    AutoPlayer(Engine::World& world, MoveStrategy strategy, std::uint64_t seed);

    // Takes the rewarded offers of the level-end panels.
    void SetTakeOffers(bool value) noexcept { takeOffers = value; }
    // Spends the stars in the room at every visit before pressing play (RoomSpender).
    void SetSpendInRoom(bool value);
    // Claims the room's bonus prompt when it shows (the default); without,
    // the player leaves it, and since it is the room's only way on, is stuck.
    void SetClaimBonus(bool value) noexcept { claimBonus = value; }
    // A bonus prompt is up that the player will not claim: play cannot go on.
    [[nodiscard]] bool StuckAtBonusPrompt() const noexcept { return stuckAtBonusPrompt; }

    // Collects the daily reward when it is ready (the default).
    void SetCollectDaily(bool value) noexcept { collectDaily = value; }

    // What the run earned and spent outside the levels.
    struct Spending {
        int dailyCollections = 0;
        int coinsCollected = 0;
        int undosBought = 0;
        int hintsBought = 0;
    };
    [[nodiscard]] const Spending& Spent() const noexcept { return spending; }

    // Looks at the game after a frame and queues the next tap, if any.
    void Tick();

    // Stars the bonus levels paid without their video (a video's extra stars
    // are the video's); bonus levels are not among the level results.
    [[nodiscard]] int BonusStars() const noexcept { return bonusStars; }
    // Every bonus level that ended, in order.
    [[nodiscard]] const std::vector<BonusResult>& BonusResults() const noexcept { return bonusResults; }

    // Every level attempt that ended, in order.
    [[nodiscard]] const std::vector<LevelResult>& Results() const noexcept { return results; }

private:
    // Settling: after a tap on a finger, a power-up or the daily reward,
    // the player gives the screen a moment before choosing again.
    enum class Phase { Choose, Lifting, Swapping, Settling };

    // What the player looks at in the scene: found once when the scene has
    // loaded (the panels wait hidden), as a player learns a screen once.
    struct Seen {
        Engine::Ref<Main::Scripts::Managers::InputManager> input;
        Engine::Ref<Main::Scripts::GamePlay::DecksController> decks;
        Engine::Ref<Main::Scripts::Commands::CommandInvoker> invoker;
        Engine::Ref<Main::Scripts::GamePlay::LevelGenerator> generator;
        Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
        Engine::Ref<Main::Scripts::UserInterface::SuccessPanelHandler> successPanel;
        Engine::Ref<Main::Scripts::UserInterface::OutOfMovesPromptHandler> outOfMovesPrompt;
        Engine::Ref<Kiln::UI::AdventureUI> adventure;
        Engine::Ref<BonusUI> bonusPrompt;
        Engine::Ref<Main::Scripts::UserInterface::BonusSuccessPromptHandler> bonusPanel;
        Engine::Ref<ProgressionMap::NodesHolder> map;
        Engine::Ref<ProgressionMap::ProgressionMapManager> mapManager;
        Engine::Ref<Main::Scripts::FTUE::FtueHandlerUI> tutorial;
        Engine::Ref<Main::Scripts::UserInterface::DailyRewardButton> daily;
        Engine::Ref<Main::Scripts::UserInterface::UndoButton> undo;
        Engine::Ref<Main::Scripts::UserInterface::HelpButton> hint;
        Engine::Ref<Main::Scripts::FTUE::FTUERoomSceneHandler> roomTutorial;
    };

    void OnSceneLoaded(const Engine::Scene& scene);
    void PlayGameScene();
    void PlayMetaScene();
    // Taps the newest node once it takes touches; true while the map
    // holds the player (the unlock still playing, the click on its way).
    bool VisitMap();
    void PressPlay();
    // Handles the success panel or the out-of-moves prompt; true when one is up.
    bool HandleLevelEnd();
    void HandleOutOfMoves(const Main::Scripts::UserInterface::OutOfMovesPromptHandler& prompt);
    void HandleSuccess(const Main::Scripts::UserInterface::SuccessPanelHandler& panel);
    void HandleBonusSuccess(const Main::Scripts::UserInterface::BonusSuccessPromptHandler& panel);
    // The video when offers are taken (once per panel), else continue.
    void ChooseWayOn(const Main::Scripts::UserInterface::PanelChoice& choice);
    // Handles the room's bonus prompt; true while one is up.
    bool HandleBonusPrompt();
    void PlayMove();
    void ChooseMove();
    // Taps the tutorial's shown finger; true when one was tapped. While the
    // first level's tutorial is pending it waits for the finger instead of
    // choosing a move of its own (for a while: a level with nothing to
    // teach shows none).
    bool FollowFinger();
    // In the room: taps where the room tutorial's finger points at the couch
    // whenever the couch takes a tap, and waits for the tutorial to begin.
    bool FollowRoomFinger();
    // The shown finger of the tutorial layer, if any.
    [[nodiscard]] const Engine::GameObject* ShownFinger() const;
    // Taps the daily reward when it can be collected; true when tapped.
    bool CollectDaily();
    // Buys the level's hint, then an undo once a move has been made.
    bool UsePowerUps();
    bool Buy(Main::Scripts::UserInterface::PowerUpButton& power, int& bought);
    void TapSecondCard();
    void Record(bool won, int stars);
    // Taps where the card can be seen; false when no part of it shows.
    bool TapCard(const Main::Scripts::GamePlay::Card& card);
    // Taps the middle of an interface element; false when it is not on screen.
    bool TapElement(const Engine::GameObject& element);

    Engine::World& world;
    MoveStrategy strategy;
    Engine::Random random;
    Engine::Subscription sceneLoaded;
    int bonusStars = 0;
    std::vector<LevelResult> results;
    std::vector<BonusResult> bonusResults;
    bool claimBonus = true;
    bool stuckAtBonusPrompt = false;
    Seen seen;

    double levelStartTime = 0.0;
    int levelNumber = 0;
    bool levelRecorded = true;
    Phase phase = Phase::Choose;
    int phaseFrames = 0;
    Engine::Ref<Main::Scripts::GamePlay::Card> firstCard;
    Engine::Ref<Main::Scripts::GamePlay::Card> secondCard;

    // The newest node's click has come on this visit of the meta scene (or
    // the player gave up waiting), and the frames spent on the map.
    bool nodeVisited = false;
    int mapFrames = 0;

    bool takeOffers = false;
    std::optional<RoomSpender> roomSpender;
    bool collectDaily = true;
    Spending spending;
    Engine::Subscription dailyCollected;
    // This level's hint and undo were used, and frames spent waiting for a tutorial finger.
    bool hintUsed = false;
    bool undoUsed = false;
    int fingerWaitFrames = 0;
    // Frames spent in the room waiting for its tutorial to begin.
    int roomWaitFrames = 0;
    // The offer of the panel or prompt on screen was taken (a failed video
    // is not tried again), and the claims of this level.
    bool offerTaken = false;
    int claims = 0;
};

} // namespace Huedeck::Sim
