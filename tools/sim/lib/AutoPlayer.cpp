/*
 * Plays the game by itself by queueing taps on what the screen shows. OnSceneLoaded looks up the
 * components of a new scene, keeps them in `seen` and resets the state of the visit; Tick then
 * hands over to the code for the active scene once earlier input has been used up. In a level, end
 * panels come first, then the tap to start, then PlayMove, which moves `phase` through choosing,
 * lifting, swapping and settling. On the meta scene a chain of handlers runs until one of them
 * claims the tick. Results and spending build up across levels.
 */
#include "tools/sim/lib/AutoPlayer.h"

#include <algorithm>

#include "engine/input/VisibleTapPoint.h"

#include "engine/input/Input.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchSelection.h"
#include "engine/ui/Button.h"
#include "framework/BouncyButton.h"
#include "map/AdventureUI.h"
#include "map/Node.h"
#include "map/NodeStateHandler.h"
#include "map/NodeStates.h"
#include "map/NodesHolder.h"
#include "map/ProgressionMapManager.h"
#include "shell/NodePrefKeys.h"
#include "economy/GameEconomy.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/FirstLevelTutorial.h"
#include "puzzle/HelpButton.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "puzzle/LevelGenerator.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "puzzle/UndoButton.h"
#include "rewards/DailyRewardButton.h"
#include "rewards/DailyRewardedTimer.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/PanelChoice.h"
#include "rewards/SuccessPanelHandler.h"
#include "room/BonusPrompt.h"
#include "room/BonusUI.h"
#include "scenes/Scenes.h"
#include "shell/PlayerPrefKeys.h"
#include "tutorials/FTUERoomSceneHandler.h"
#include "tutorials/FtueHandlerUI.h"
#include "room/Item.h"
#include "room/ItemEventHandler.h"

namespace Huedeck::Sim {

namespace {

using Main::Scripts::GamePlay::Card;
using Main::Scripts::Managers::InputManager;
using Main::Scripts::UserInterface::DailyRewardButton;
using Main::Scripts::UserInterface::PowerUpButton;

// Frames the player waits for the first level's tutorial to point at a
// card before it plays on by itself.
constexpr int kFingerWaitFrames = 180;

// Null counts as not shown, so callers can pass on the result of a lookup directly.
bool Shown(const Engine::Component* component) {
    return component != nullptr && component->GetGameObject().ActiveInHierarchy();
}

// A panel's button that is shown at its full size (not still popping up) and takes presses.
bool Pressable(const Kiln::UI::BouncyButton* button) {
    // Shown comes first because it also rules out null for the calls after it.
    return Shown(button) && button->Interactable() && button->GetTransform().LossyScale().x > 0.99f;
}

// The first component of its kind in the loaded scenes, hidden ones included.
template <class T>
T* FirstOf(const Engine::World& world) {
    const std::vector<T*> found = world.FindObjectsOfType<T>(true);
    return found.empty() ? nullptr : found.front();
}

} // namespace

AutoPlayer::AutoPlayer(Engine::World& playedWorld, MoveStrategy moveStrategy, std::uint64_t seed)
    : world(playedWorld), strategy(moveStrategy), random(seed) {
    // The callback holds `this`, so the player has to stay at the same address while it is
    // subscribed.
    sceneLoaded = world.SceneLoaded.Subscribe([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    // A player may join a scene already running.
    OnSceneLoaded(world.ActiveScene());
}

void AutoPlayer::OnSceneLoaded(const Engine::Scene& scene) {
    // The values are matched to the fields by position, so both must keep the same order. What a
    // scene doesn't have is null here, and the handlers test for that before using it.
    seen = {FirstOf<InputManager>(world),
            FirstOf<Main::Scripts::GamePlay::DecksController>(world),
            FirstOf<Main::Scripts::Commands::CommandInvoker>(world),
            FirstOf<Main::Scripts::GamePlay::LevelGenerator>(world),
            FirstOf<Kiln::UI::InGame::InGameUI>(world),
            FirstOf<Main::Scripts::UserInterface::SuccessPanelHandler>(world),
            FirstOf<Main::Scripts::UserInterface::OutOfMovesPromptHandler>(world),
            FirstOf<Kiln::UI::AdventureUI>(world),
            FirstOf<BonusUI>(world),
            FirstOf<Main::Scripts::UserInterface::BonusSuccessPromptHandler>(world),
            FirstOf<ProgressionMap::NodesHolder>(world),
            FirstOf<ProgressionMap::ProgressionMapManager>(world),
            FirstOf<Main::Scripts::FTUE::FtueHandlerUI>(world),
            FirstOf<DailyRewardButton>(world),
            FirstOf<Main::Scripts::UserInterface::UndoButton>(world),
            FirstOf<Main::Scripts::UserInterface::HelpButton>(world),
            FirstOf<Main::Scripts::FTUE::FTUERoomSceneHandler>(world)};
    roomWaitFrames = 0;
    nodeVisited = false;
    mapFrames = 0;
    if (scene.Name() == Scenes::kMeta && roomSpender) roomSpender->BeginVisit();
    // Dropped before the new button is looked up, so that no subscription from the last scene
    // remains when this one has no daily button.
    dailyCollected.Reset();
    if (DailyRewardButton* daily = seen.daily.Get()) {
        // Counted when the reward arrives and not when the button is tapped, so a tap that misses
        // adds nothing.
        dailyCollected = daily->OnCollected.Subscribe([this](int coins) {
            ++spending.dailyCollections;
            spending.coinsCollected += coins;
        });
    }
    // The rest is the state of one level. Other scenes leave it as it was.
    if (scene.Name() != Scenes::kGame) return;
    levelStartTime = world.Time().time;
    // Read at the start and kept, so that the result names the level as it was when the scene
    // loaded.
    levelNumber = Main::Scripts::PlayerPrefKeys::CurrentLevel();
    levelRecorded = false;
    phase = Phase::Choose;
    offerTaken = false;
    claims = 0;
    hintUsed = false;
    undoUsed = false;
    fingerWaitFrames = 0;
}

void AutoPlayer::Tick() {
    // A tap takes two frames from press to release; the next one waits for it.
    if (world.System<Engine::Input>().HasQueuedInput()) return;
    const std::string& scene = world.ActiveScene().Name();
    if (scene == Scenes::kGame) PlayGameScene();
    if (scene == Scenes::kMeta) PlayMetaScene();
}

// The order is the priority. A handler that returns true has used the tick, by tapping or by
// waiting, and the ones after it get no turn; the play button is pressed only when nothing else is
// left to do.
void AutoPlayer::PlayMetaScene() {
    if (HandleBonusPrompt()) return;
    if (!nodeVisited && VisitMap()) return;
    if (FollowRoomFinger()) return;
    if (CollectDaily()) return;
    if (roomSpender && roomSpender->Tick()) return;
    PressPlay();
}

// Turning it on again replaces the spender with a new one. If the meta scene is already running,
// its load event has passed, so the visit is begun here.
void AutoPlayer::SetSpendInRoom(bool value) {
    if (!value) {
        roomSpender.reset();
        return;
    }
    roomSpender.emplace(world);
    if (world.ActiveScene().Name() == Scenes::kMeta) roomSpender->BeginVisit();
}

// Returns true while the player still waits for the newest node or taps it, and false when there
// is no map to visit or the visit is over. nodeVisited then keeps it from running again until the
// next scene load.
bool AutoPlayer::VisitMap() {
    const ProgressionMap::ProgressionMapManager* manager = seen.mapManager.Get();
    const ProgressionMap::NodesHolder* map = seen.map.Get();
    if (manager == nullptr || map == nullptr || !manager->ShowsMap()) return false;
    // Turns the number of the node into an index: node 5 is looked up as NodeAt(4).
    const ProgressionMap::Node* newest = map->NodeAt(ProgressionMap::NodePrefKeys::LastUnlockedNode() - 1);
    const ProgressionMap::NodeStateHandler* handler = newest != nullptr ? newest->nodeStateHandler.Get() : nullptr;
    const ProgressionMap::NodeClosedState* closed = handler != nullptr ? handler->nodeClosedState.Get() : nullptr;
    const Engine::GameObject* touch = closed != nullptr ? closed->onClickCollider.Get() : nullptr;
    // The count goes up only when there is something to touch, as the null test comes first. That
    // test also covers `handler`, since `touch` can't be set without it. Past kMapPatienceFrames
    // the player gives up on the node and moves on.
    if (touch == nullptr || ++mapFrames > kMapPatienceFrames ||
        handler->CurrentNodeState() == ProgressionMap::NodeState::Clicked) {
        nodeVisited = true;
        return false;
    }
    // The node takes touches once its unlock has played and the play button
    // has popped in; a tap is tried again until the click arrives.
    const Kiln::UI::AdventureUI* screen = seen.adventure.Get();
    if (!touch->ActiveInHierarchy() || (screen != nullptr && !screen->CanTweenable())) return true;
    // mapFrames also runs while the node is still shut, so the first tap comes at the next
    // multiple of kRetapFrames after it opens.
    if (mapFrames % kRetapFrames == 0) TapElement(*touch);
    return true;
}

// Serves both the meta scene and the level, where ChooseMove calls it. True means a tap was made;
// the coins are counted by the subscription in OnSceneLoaded.
bool AutoPlayer::CollectDaily() {
    if (!collectDaily) return false;
    const DailyRewardButton* daily = seen.daily.Get();
    if (!Shown(daily)) return false;
    const Main::Scripts::UserInterface::DailyRewardedTimer* timer = daily->_timer.Get();
    const Kiln::UI::BouncyButton* button = daily->btn.Get();
    if (timer == nullptr || !timer->isCollectable || !Pressable(button)) return false;
    return TapElement(button->GetGameObject());
}

void AutoPlayer::PressPlay() {
    const Kiln::UI::AdventureUI* screen = seen.adventure.Get();
    const Kiln::UI::BouncyButton* play = screen != nullptr ? screen->playButton.Get() : nullptr;
    // Not ready yet; a later tick tries again.
    if (!Pressable(play)) return;
    // The room tutorial's last finger points at the play button: the player taps the finger.
    const Engine::GameObject* finger = ShownFinger();
    TapElement(finger != nullptr ? *finger : play->GetGameObject());
}

// Gives the first finger in the list that is active, or null when there is none.
const Engine::GameObject* AutoPlayer::ShownFinger() const {
    const Main::Scripts::FTUE::FtueHandlerUI* tutorial = seen.tutorial.Get();
    if (tutorial == nullptr) return nullptr;
    for (const Engine::Ref<Engine::GameObject>& finger : tutorial->fingers) {
        const Engine::GameObject* shown = finger.Get();
        if (shown != nullptr && shown->ActiveInHierarchy()) return shown;
    }
    return nullptr;
}

// True keeps the player with the tutorial for this tick, even if there is nothing to tap yet.
// False lets the other steps of PlayMetaScene go on, down to the play button.
bool AutoPlayer::FollowRoomFinger() {
    const Main::Scripts::FTUE::FTUERoomSceneHandler* tutorial = seen.roomTutorial.Get();
    if (tutorial == nullptr) return false;
    // On the map, a tutorial still due waits for the room: the player goes there.
    const ProgressionMap::ProgressionMapManager* manager = seen.mapManager.Get();
    if (tutorial->WaitingForTheRoom() && Main::Scripts::PlayerPrefKeys::IsRoomFTUE() == 1 && manager != nullptr &&
        manager->ShowsMap()) {
        const Kiln::UI::AdventureUI* screen = seen.adventure.Get();
        const Engine::Button* toRoom = screen != nullptr ? screen->switchRoomButton.Get() : nullptr;
        if (toRoom != nullptr && toRoom->IsInteractable() && toRoom->GetGameObject().ActiveInHierarchy()) {
            TapElement(toRoom->GetGameObject());
        }
        // Waits here even if the button can't be pressed yet, so that the player doesn't start a
        // level instead.
        return true;
    }
    // The tutorial looks at the room a frame after it opens; the player waits for it.
    if (!tutorial->TeachingCouch()) {
        // Once the tutorial points at the play button there is nothing left to wait for, and
        // PressPlay follows that finger.
        const bool pending = Main::Scripts::PlayerPrefKeys::IsRoomFTUE() == 1 && !tutorial->PointingAtPlay();
        // The count goes up only while the tutorial is pending. It allows 180 ticks for one scene
        // load, after which the player goes on without the tutorial.
        return pending && roomWaitFrames++ < kFingerWaitFrames;
    }
    const Main::Scripts::Room::Item* couch = tutorial->couchItem.Get();
    const Engine::GameObject* finger = ShownFinger();
    // The couch is being taught but can't be tapped yet, so the tick is used up by waiting.
    if (couch == nullptr || finger == nullptr) return true;
    // The couch shuts while a payment squashes it and while it upgrades; a tap then is lost.
    const auto* events = couch->itemEventHandler.Get();
    if (!couch->CanClickable() || (events != nullptr && events->currentCor.IsRunning())) return true;
    TapElement(*finger);
    return true;
}

void AutoPlayer::PlayGameScene() {
    // End panels come first, because moves made behind them would be pointless.
    if (HandleLevelEnd()) return;
    const Kiln::UI::InGame::InGameUI* screen = seen.screen.Get();
    if (screen == nullptr) return;
    if (!screen->isStarted) {
        // Tapped again on later ticks until the level reports that it has started.
        if (const Engine::Transform* area = screen->GetTransform().Find("FullscreenTapToStart")) {
            TapElement(area->GetGameObject());
        }
        return;
    }
    PlayMove();
}

// An open prompt claims the tick whether or not its button can be pressed yet, so nothing behind
// it is tapped.
bool AutoPlayer::HandleBonusPrompt() {
    const BonusUI* bonus = seen.bonusPrompt.Get();
    if (bonus == nullptr || !bonus->isPromptOnShow) return false;
    // A player that doesn't claim stays here for good: the flag tells the outside, and returning
    // true blocks the rest of the meta scene.
    if (!claimBonus) {
        stuckAtBonusPrompt = true;
        return true;
    }
    const BonusPrompt* prompt = bonus->PromptOf(bonus->lastCalledPrompt);
    const Kiln::UI::BouncyButton* claim = prompt != nullptr ? prompt->claimBtn.Get() : nullptr;
    if (Pressable(claim)) TapElement(claim->GetGameObject());
    return true;
}

// Returns true while an end panel is up, which stops play. The two success panels must be shown
// and also have isAlreadySucceed set, so one that is merely visible doesn't count as a win.
bool AutoPlayer::HandleLevelEnd() {
    if (const auto* panel = seen.bonusPanel.Get(); Shown(panel) && panel->isAlreadySucceed) {
        HandleBonusSuccess(*panel);
        return true;
    }
    if (const auto* prompt = seen.outOfMovesPrompt.Get(); Shown(prompt)) {
        HandleOutOfMoves(*prompt);
        return true;
    }
    if (const auto* panel = seen.successPanel.Get(); Shown(panel) && panel->isAlreadySucceed) {
        HandleSuccess(*panel);
        return true;
    }
    // Play goes on: the next prompt is a new offer.
    offerTaken = false;
    return false;
}

// Takes the offer or retries. The offer is taken once per prompt and at most kMaxClaims times in a
// level; after that, or when offers are off, the level is recorded as lost.
void AutoPlayer::HandleOutOfMoves(const Main::Scripts::UserInterface::OutOfMovesPromptHandler& prompt) {
    if (prompt.alreadyClicked) return;
    const Kiln::UI::BouncyButton* claim = prompt.claimBtn.Get();
    if (takeOffers && !offerTaken && claims < kMaxClaims) {
        // offerTaken is set only when the tap was made. Until then the player keeps trying and
        // doesn't fall through to the retry button.
        if (Pressable(claim) && TapElement(claim->GetGameObject())) {
            offerTaken = true;
            ++claims;
        }
        return;
    }
    const Kiln::UI::BouncyButton* retry = prompt.retryBtn.Get();
    if (!Pressable(retry)) return;
    // Recorded before the tap, while the state of this level is still in place. If the tap fails
    // and this runs again, Record ignores the second call.
    Record(false, 0);
    TapElement(retry->GetGameObject());
}

void AutoPlayer::HandleSuccess(const Main::Scripts::UserInterface::SuccessPanelHandler& panel) {
    // Runs on every tick while the panel is up, but Record keeps only the first call.
    Record(true, panel._starCount);
    if (const auto* choice = panel.choice.Get()) ChooseWayOn(*choice);
}

// Shared by the normal and the bonus success panel. With offers on, the video button is tapped
// first; offerTaken then sends later ticks to the continue button, unless the panel already counts
// as clicked.
void AutoPlayer::ChooseWayOn(const Main::Scripts::UserInterface::PanelChoice& choice) {
    if (choice.alreadyClicked) return;
    const Kiln::UI::BouncyButton* video = choice.rwBtn.Get();
    if (takeOffers && !offerTaken) {
        if (Pressable(video) && TapElement(video->GetGameObject())) offerTaken = true;
        return;
    }
    const Kiln::UI::BouncyButton* onward = choice.continueBtn.Get();
    if (Pressable(onward)) TapElement(onward->GetGameObject());
}

void AutoPlayer::HandleBonusSuccess(const Main::Scripts::UserInterface::BonusSuccessPromptHandler& panel) {
    // Uses the same flag as Record but fills a list of its own, so a bonus level appears in
    // bonusResults and not in results.
    if (!levelRecorded) {
        levelRecorded = true;
        const int stars = Main::Scripts::UserInterface::BonusSuccessPromptHandler::PlainStars();
        bonusStars += stars;
        bonusResults.push_back({levelNumber, stars, world.Time().time - levelStartTime});
    }
    if (const auto* choice = panel.choice.Get()) ChooseWayOn(*choice);
}

// Advances the move by at most one phase in a tick. phaseFrames counts ticks since it was last set
// to 0, which happens on entering Lifting, Swapping and Settling but not on the way back to
// Choose.
void AutoPlayer::PlayMove() {
    const InputManager* input = seen.input.Get();
    const Main::Scripts::GamePlay::DecksController* decks = seen.decks.Get();
    if (input == nullptr || decks == nullptr || decks->isSuccess) return;
    ++phaseFrames;
    switch (phase) {
    case Phase::Choose:
        // Stays in this phase until the game accepts input and no switch is under way.
        if (input->CanHaveInput() && !input->isSwitching) ChooseMove();
        return;
    case Phase::Lifting:
        // Both cards must still exist for the second tap; otherwise a new pair is chosen.
        if (!firstCard || !secondCard) {
            phase = Phase::Choose;
            return;
        }
        if (!firstCard->IsCardUp()) {
            // The tap found another card, or none: look again.
            if (phaseFrames > kMissedTapFrames) phase = Phase::Choose;
            return;
        }
        // The wait is counted from the first tap and not from the moment the card is up.
        if (phaseFrames >= kSettleFrames) TapSecondCard();
        return;
    case Phase::Swapping:
        // The first two ticks don't count, because isSwitching may still be false before the game
        // has acted on the second tap, which would look like a finished switch.
        if (!input->isSwitching && phaseFrames > 2) phase = Phase::Choose;
        return;
    case Phase::Settling:
        if (phaseFrames >= kSettleFrames) phase = Phase::Choose;
        return;
    }
}

// Makes one decision per call, in order of priority: follow the tutorial's finger, collect or use
// a power-up, put back a lifted card, and only then start a new switch.
void AutoPlayer::ChooseMove() {
    const InputManager* input = seen.input.Get();
    const Main::Scripts::GamePlay::DecksController* decks = seen.decks.Get();
    if (input == nullptr || decks == nullptr) return;
    if (FollowFinger()) return;
    Engine::TouchSelection* selection = input->selectByFinger.Get();
    // Tried only while no card is lifted, so a power-up isn't used in the middle of a switch.
    // CollectDaily goes first, and if it taps, UsePowerUps isn't called, which keeps it to one
    // tap.
    if ((selection == nullptr || selection->SelectedCount() == 0) && (CollectDaily() || UsePowerUps())) {
        phase = Phase::Settling;
        phaseFrames = 0;
        return;
    }
    // A card left lifted by a missed tap is put back first, by tapping it again.
    if (selection != nullptr && selection->SelectedCount() > 0) {
        // Only the first lifted card is handled. The phase stays at Choose, so the next call sees
        // whether another one is still up.
        const Engine::Ref<Engine::Selectable> lifted = selection->SelectedObjects().front();
        if (const Card* card = lifted ? lifted->GetGameObject().GetComponent<Card>() : nullptr) TapCard(*card);
        return;
    }
    const std::optional<CardPair> pair = PickPair(strategy, *decks, random);
    // If there is no pair or the first card can't be tapped, nothing is stored and a later tick
    // picks again.
    if (!pair || !TapCard(*pair->first)) return;
    firstCard = pair->first;
    secondCard = pair->second;
    phase = Phase::Lifting;
    phaseFrames = 0;
}

// True means the turn is used up, by a tap on the finger or by waiting for one. False lets
// ChooseMove go on.
bool AutoPlayer::FollowFinger() {
    if (const Main::Scripts::FTUE::FtueHandlerUI* tutorial = seen.tutorial.Get()) {
        for (const Engine::Ref<Engine::GameObject>& finger : tutorial->fingers) {
            const Engine::GameObject* shown = finger.Get();
            if (shown == nullptr || !shown->ActiveInHierarchy()) continue;
            // A finger that can't be tapped doesn't hold the player up, who then makes a move of
            // his own.
            if (!TapElement(*shown)) return false;
            phase = Phase::Settling;
            phaseFrames = 0;
            return true;
        }
    }
    // The finger comes a moment after the start; a player waits for it.
    if (!Main::Scripts::GamePlay::FirstLevelTutorialRuns() || fingerWaitFrames >= kFingerWaitFrames) return false;
    // Set back to 0 when a level loads, so the waiting adds up to at most 180 turns in a level.
    ++fingerWaitFrames;
    return true;
}

// Uses the hint and the undo at most once each in a level, the hint first. The undo also needs at
// least one counted move, so there is something to take back, and it isn't tried while the hint is
// still unused.
bool AutoPlayer::UsePowerUps() {
    const Main::Scripts::Commands::CommandInvoker* invoker = seen.invoker.Get();
    const int moves = invoker != nullptr ? invoker->Counter() : 0;
    if (!hintUsed) {
        if (PowerUpButton* hint = seen.hint.Get(); hint != nullptr && Buy(*hint, spending.hintsBought)) {
            hintUsed = true;
            return true;
        }
    }
    if (!undoUsed && moves >= 1 && hintUsed) {
        if (PowerUpButton* undo = seen.undo.Get(); undo != nullptr && Buy(*undo, spending.undosBought)) {
            undoUsed = true;
            return true;
        }
    }
    return false;
}

// `bought` is the caller's counter and goes up only for a use paid with coins. True means the
// button was tapped, free or paid.
bool AutoPlayer::Buy(PowerUpButton& power, int& bought) {
    const Kiln::UI::BouncyButton* button = power.btn.Get();
    if (!Shown(&power) || power.isLocked || !Pressable(button)) return false;
    // Paid with coins, or the free use after the unlock; never a video.
    const bool paid = !power.isFree;
    // Having exactly the price is enough. A free use skips this test altogether.
    if (paid && (power.isRWButton || Kiln::Economy::GameEconomy::PlayerMoney() < power.Price())) return false;
    if (!TapElement(button->GetGameObject())) return false;
    if (paid) ++bought;
    return true;
}

// Called only while the first card is up.
void AutoPlayer::TapSecondCard() {
    if (!TapCard(*secondCard)) {
        // Nothing of it shows from here: put the first card back and choose again.
        TapCard(*firstCard);
        phase = Phase::Choose;
        return;
    }
    phase = Phase::Swapping;
    phaseFrames = 0;
}

// Keeps one result per level load: the first call wins, and levelRecorded blocks later ones until
// OnSceneLoaded clears it.
void AutoPlayer::Record(bool won, int stars) {
    if (levelRecorded) return;
    levelRecorded = true;
    LevelResult result;
    result.level = levelNumber;
    const Main::Scripts::Commands::CommandInvoker* invoker = seen.invoker.Get();
    result.moves = invoker != nullptr ? invoker->Counter() : 0;
    result.stars = stars;
    result.seconds = world.Time().time - levelStartTime;
    result.won = won;
    // Without a generator or a loaded level, the fields about the level keep their defaults.
    if (const auto* generator = seen.generator.Get()) {
        if (const auto* level = generator->LevelData()) {
            const auto& assets = generator->levelDataList;
            const auto found = std::find(assets.begin(), assets.end(), *level);
            // The index of the first entry in the generator's list that equals the played level,
            // or -1 when the list doesn't hold it.
            result.asset = found != assets.end() ? static_cast<int>(found - assets.begin()) : -1;
            result.decks = level->deckData.deckCount;
            result.maxStarCount = level->maxStarCount;
            result.threeStarCount = level->threeStarCount;
            result.twoStarCount = level->twoStarCount;
            result.oneStarCount = level->oneStarCount;
        }
    }
    results.push_back(result);
}

// True means only that a tap was queued at a visible point of the card. Whether that card was
// really lifted is checked later, by PlayMove in the Lifting phase.
bool AutoPlayer::TapCard(const Card& card) {
    const std::optional<Engine::Vector2> point = Engine::VisibleTapPoint(world, card.GetGameObject());
    if (!point) return false;
    world.System<Engine::Input>().TapAt(*point);
    return true;
}

// Passes on whether the tap was made, which callers use to decide if an offer, a purchase or a
// finger counts as done.
bool AutoPlayer::TapElement(const Engine::GameObject& element) { return world.System<Engine::Input>().TapObject(element); }

} // namespace Huedeck::Sim
