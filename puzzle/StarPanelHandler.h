#pragma once

#include "puzzle/LevelData.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Main::Scripts::Commands {
class CommandInvoker;
}
namespace Main::Scripts::GamePlay {
class DecksController;
class LevelGenerator;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class InputManager;
}
namespace Kiln::UI::InGame {
class InGameUI;
}

namespace Main::Scripts::UserInterface {

// The game screen's panel that counts down the moves left, fills a bar with
// a cursor along it and loses its three stars one by one as the moves run
// out. Its star count is the level's result. When the last move is used
// without a win it stops card input and raises OnOutOfMoves, which the
// out-of-moves prompt answers. Bonus levels have no move limit: there the
// panel is hidden.
class StarPanelHandler final : public Engine::Component {
public:
    // Wired by the scene: the move counter it follows, the board (a win with
    // the last move needs no prompt), the input it stops, the game screen
    // (level start, bonus header) and the level being played.
    Engine::Ref<Commands::CommandInvoker> invoker;
    Engine::Ref<GamePlay::DecksController> decks;
    Engine::Ref<Managers::InputManager> input;
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    Engine::Ref<GamePlay::LevelGenerator> levelGenerator;

    // The last move was used and the level is not won.
    Engine::Event<> OnOutOfMoves;

    // One row of the rating table: the stars for a number of moves left and
    // the stretch of moves mapped onto a stretch of the fill bar.
    struct StarBand {
        int rating = 0;
        float sourceMin = 0.0f;
        float sourceMax = 0.0f;
        float fillMin = 0.0f;
        float fillMax = 0.0f;
    };

    // The three stars in the order they are lost; child 0 of each is the
    // grey (lost) look, child 1 the gold look.
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::Text> moveCountTMP;
    // The marker that runs along the fill bar.
    Engine::Ref<Engine::GameObject> cursor;
    // How many of `stars` are lost now.
    int starLost = 0;
    // The fill amount shown now.
    float lerpValue = 1.0f;
    // The current rating, which the level flow reads.
    int starCount = 3;
    // The band of the last fill computation, kept for inspection.
    float minMapCount = 0.0f;
    float maxMapCount = 0.0f;
    float minLerpCount = 0.0f;
    float maxLerpCount = 0.0f;

    // The rating table's row for `left` moves left in the given level.
    [[nodiscard]] static StarBand BandFor(int left, const GamePlay::LevelData& level);
    // Maps v from a..b onto c..d, unclamped; an empty source range maps onto c.
    [[nodiscard]] static float Map(float v, float a, float b, float c, float d);

    // Shows the panel for a move counter value: moves left, fill and stars.
    // At no moves left without a win, it stops input and raises OnOutOfMoves.
    void CalculateStars(int currentCount);
    // Loses or re-adds stars until the rating is `currentStarCount`.
    void CheckStars(int currentStarCount);
    // Loses the next star, unless all are lost.
    void LoseStar();
    // Gives back the last lost star, unless none is lost.
    void ReAddStar();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartBonusLevelPanel();
    // Shows the moves left, ticking the counter when the number changes.
    void ShowMovesLeft(int left);
    void BuildWiggles();
    void FillTowards(float target);
    Engine::Routine FillUpdate(float target);
    // Pulses one child of the star, then shows the other child instead.
    Engine::Routine SwapStarLook(Engine::Ref<Engine::GameObject> star, int pulsedChild, int shownChild);

    Engine::Sequence fillWiggle;
    Engine::Sequence startWiggle;
    Engine::RoutineHandle fillRoutine;
    Engine::RoutineHandle lostRoutine;
    Engine::RoutineHandle reAddRoutine;
    bool movesShown = false;
    Engine::Subscription counterChanged;
    Engine::Subscription levelSkipping;
    Engine::Subscription levelStarted;
};

} // namespace Main::Scripts::UserInterface
