/*
 * Turns the count of moves spent into moves left, a fill for the bar and a star rating. A counter
 * change enters through CalculateStars, which updates the label, picks the band the moves left
 * fall in, starts the bar's glide and lets CheckStars swap star looks by the difference from the
 * last rating. The bar's position and the number of stars lost persist between calls, so each
 * change continues from the current state. Bonus levels hide the panel instead.
 */
#include "puzzle/StarPanelHandler.h"

#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "puzzle/LevelGenerator.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerSettings.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tweens/Tweens.h"

#include <string>

namespace Main::Scripts::UserInterface {

namespace {

// Fill amounts of the rating table's rows.
constexpr float kThreeStarFill = 0.76f;
constexpr float kTwoStarFill = 0.402f;
constexpr float kOneStarFill = 0.05f;
constexpr float kNoStarFill = 0.04f;
// How much the moves counter swells when it ticks.
constexpr float kMovesTick = 0.28f;
// Where a won level with no moves left puts the bar.
constexpr float kWonAtZeroFill = 0.045f;

// The fill bar is 600 units long, starting at x = -298, with the cursor below it.
constexpr float kBarLength = 600.0f;
constexpr float kBarStart = -298.0f;
constexpr float kCursorHeight = -55.0f;

} // namespace

// Neighbouring bands share their edges, so the bar does not jump between ratings. With thresholds
// 20, 10 and 0 out of 30, 25 left rates 3 and 10 left rates 2. The last test is strict: 1 left
// still rates 1, and 0 left rates 0.
StarPanelHandler::StarBand StarPanelHandler::BandFor(int left, const GamePlay::LevelData& level) {
    const auto max = static_cast<float>(level.maxStarCount);
    const auto three = static_cast<float>(level.threeStarCount);
    const auto two = static_cast<float>(level.twoStarCount);
    const auto one = static_cast<float>(level.oneStarCount);
    if (left >= level.threeStarCount) return {3, three, max, kThreeStarFill, 1.0f};
    if (left >= level.twoStarCount) return {2, two, three, kTwoStarFill, kThreeStarFill};
    if (left > level.oneStarCount) return {1, one, two, kOneStarFill, kTwoStarFill};
    return {0, 0.0f, 1.0f, kNoStarFill, kOneStarFill};
}

float StarPanelHandler::Map(float v, float a, float b, float c, float d) {
    // Levels may set two thresholds equal; such a band has no length to map over.
    if (b == a) return c;
    // Moves left 25 in a band of 20 to 30 with fills 0.76 to 1 gives 5 * 0.24 / 10 + 0.76 = 0.88.
    // The result is not clamped.
    return (v - a) * (d - c) / (b - a) + c;
}

void StarPanelHandler::OnEnable() {
    if (Commands::CommandInvoker* moves = invoker.Get()) {
        counterChanged = moves->OnCounterValueChanged.Subscribe([this](int currentCount) { CalculateStars(currentCount); });
    }
    // A skipped regular level earns no stars; a bonus level keeps its rating.
    if (Managers::InputManager* taps = input.Get()) {
        levelSkipping = taps->OnLevelSkipping.Subscribe([this] {
            if (!ProgressionMap::ItemPrefKeys::BonusLevelReady()) CheckStars(0);
        });
    }
}

void StarPanelHandler::OnDisable() {
    counterChanged.Reset();
    levelSkipping.Reset();
}

void StarPanelHandler::Start() {
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        StartBonusLevelPanel();
        return;
    }
    BuildWiggles();
    if (Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        levelStarted = shown->OnLevelStart.Subscribe([this] { startWiggle.Restart(); });
    }
    // Comes after BuildWiggles because the glide it starts restarts fillWiggle. No moves spent
    // means the top of the three-star band, a full bar.
    CalculateStars(0);
}

void StarPanelHandler::StartBonusLevelPanel() {
    // The free skip shows itself at the level start.
    if (Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        if (Engine::GameObject* header = shown->BonusLevelHeader()) header->SetActive(true);
    }
    GetGameObject().SetActive(false);
}

void StarPanelHandler::BuildWiggles() {
    Engine::GameObject* marker = cursor.Get();
    if (marker == nullptr) return;
    Engine::Transform& turned = marker->GetTransform();
    fillWiggle = Engine::Tweens::Sequence()
                     .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, 10.0f}, 0.2f))
                     .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, -5.0f}, 0.1f))
                     .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, 0.0f}, 0.05f))
                     .SetAutoKill(false);
    // Kept alive and paused, since FillUpdate replays it on each new target.
    fillWiggle.Pause();
    startWiggle = Engine::Tweens::Sequence()
                      .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, 15.0f}, 0.15f))
                      .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, -15.0f}, 0.15f))
                      .Append(Engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, 0.0f}, 0.075f));
    startWiggle.Pause();
}

void StarPanelHandler::ShowMovesLeft(int left) {
    Engine::Text* label = moveCountTMP.Get();
    if (label == nullptr) return;
    std::string text = std::to_string(left);
    if (movesShown && text == label->GetText()) return;
    label->SetText(std::move(text));
    // The level's first count shows without a tick.
    const bool first = !movesShown;
    movesShown = true;
    if (first) return;
    // The counter ticks: a small jolt each time it changes.
    Engine::Transform& shown = label->GetTransform();
    // Finishes a punch still running and resets the scale, so quick changes do not build on a
    // half-swollen label.
    Engine::Tweens::Complete(Engine::TweenId(label->GetGameObject()));
    shown.SetLocalScale(Engine::Vector3::One());
    const float tick = kMovesTick * Kiln::Settings::PlayerSettings::MotionAmplitude();
    Engine::Tweens::PunchScale(shown, {tick, tick, tick}, 0.25f, 2, 0.5f);
}

void StarPanelHandler::CalculateStars(int currentCount) {
    const GamePlay::LevelGenerator* generator = levelGenerator.Get();
    if (generator == nullptr || generator->LevelData() == nullptr) return;
    const GamePlay::LevelData& level = *generator->LevelData();
    const int left = level.maxStarCount - currentCount;
    ShowMovesLeft(left);
    if (left == 0) {
        const GamePlay::DecksController* board = decks.Get();
        // Won with the very last move: the bar stops at the won fill, and returning before
        // CheckStars leaves the stars as the previous count rated them.
        if (board != nullptr && board->isSuccess) {
            FillTowards(Map(0.0f, 0.0f, static_cast<float>(level.oneStarCount), kWonAtZeroFill, kOneStarFill));
            return;
        }
        // Lost: input goes off before listeners hear of it, then the code below still drops the
        // bar and the rating.
        if (Managers::InputManager* taps = input.Get()) taps->SetCanHaveInput(false);
        OnOutOfMoves.Invoke();
    }
    const StarBand band = BandFor(left, level);
    minMapCount = band.sourceMin;
    maxMapCount = band.sourceMax;
    minLerpCount = band.fillMin;
    maxLerpCount = band.fillMax;
    FillTowards(Map(static_cast<float>(left), band.sourceMin, band.sourceMax, band.fillMin, band.fillMax));
    CheckStars(band.rating);
}

void StarPanelHandler::FillTowards(float target) {
    // Two glides would both write lerpValue, so the old one stops first; the new one starts from
    // wherever the bar stands.
    fillRoutine.Stop();
    fillRoutine = StartRoutine(FillUpdate(target));
}

Engine::Routine StarPanelHandler::FillUpdate(float target) {
    fillWiggle.Restart();
    float e = 0.0f;
    while (e <= 1.0f) {
        e += 5.0f * GetWorld().Time().deltaTime;
        lerpValue += Engine::Mathf::Clamp01(e) * (target - lerpValue);
        if (Engine::Image* bar = fillImage.Get()) bar->SetFillAmount(lerpValue);
        if (Engine::GameObject* marker = cursor.Get()) {
            // Clamping keeps the cursor on the bar, at x from -298 to 302, when the mapped fill
            // runs outside 0 to 1.
            const float along = Engine::Mathf::Clamp01(lerpValue);
            marker->GetTransform().SetLocalPosition({kBarLength * along + kBarStart, kCursorHeight, 0.0f});
        }
        co_await Engine::NextFrame();
    }
}

// At most one of the loops runs: a drop from 3 to 1 calls LoseStar twice, a rise from 1 to 2 calls
// ReAddStar once.
void StarPanelHandler::CheckStars(int currentStarCount) {
    for (int step = starCount; step < currentStarCount; ++step) ReAddStar();
    for (int step = currentStarCount; step < starCount; ++step) LoseStar();
    starCount = currentStarCount;
}

void StarPanelHandler::LoseStar() {
    if (starLost >= static_cast<int>(stars.size())) return;
    reAddRoutine.Stop();
    lostRoutine = StartRoutine(SwapStarLook(stars[static_cast<std::size_t>(starLost)], 1, 0));
    ++starLost;
}

// Restores in reverse order of loss, since starLost is both the count and the next index. The star
// taken back is the one lost last, so its loss animation is stopped before it can switch the look
// off again.
void StarPanelHandler::ReAddStar() {
    if (starLost <= 0) return;
    --starLost;
    lostRoutine.Stop();
    reAddRoutine = StartRoutine(SwapStarLook(stars[static_cast<std::size_t>(starLost)], 0, 1));
}

// Child 1 is the earned look and child 0 the lost one. The outgoing look swells to 1.2 and back
// over half a second before the swap.
Engine::Routine StarPanelHandler::SwapStarLook(Engine::Ref<Engine::GameObject> star, int pulsedChild, int shownChild) {
    co_await Engine::NextFrame();
    if (!star || star->GetTransform().ChildCount() < 2) co_return;
    Engine::Transform& pulsed = *star->GetTransform().GetChild(pulsedChild);
    const Engine::Tween pulse = Engine::Tweens::Scale(pulsed, 1.2f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo);
    co_await pulse.WaitForCompletion();
    // The star may have been destroyed during the pulse, so it is tested again before its children
    // are touched.
    if (!star) co_return;
    star->GetTransform().GetChild(pulsedChild)->GetGameObject().SetActive(false);
    star->GetTransform().GetChild(shownChild)->GetGameObject().SetActive(true);
}

} // namespace Main::Scripts::UserInterface
