/*
 * Drives a won level's closing sequence as a chain of routines. OpenStars starts it: the star
 * panel's stars fly into the slots, and only then are the offer's label set and the two choices
 * revealed. The player's choice, heard through the subscriptions made in Awake, starts
 * AnimateStarCollect, which pays the stars, shrinks the panel and raises OnFinished. _starCount
 * decides the pops, the label and the payout, so it must be set before the choice is revealed.
 */
#include "rewards/SuccessPanelHandler.h"

#include "rewards/StarPop.h"

#include "ads/AnalyticsManager.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tweens/Tweens.h"
#include "rewards/PanelChoice.h"
#include "rewards/StarCredit.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/RemoteConfigsManager.h"
#include "shell/PlayerSettings.h"

#include <algorithm>
#include <cmath>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;

// Degrees in 0..360.
float Normalised(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to give 270,
    // while 450 gives 90 directly.
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0.0f ? turned + 360.0f : turned;
}
} // namespace

std::string SuccessPanelHandler::OfferText(int starCount) {
    // Counts the stars missing from three: 0 gives +3 and 2 gives +1. A negative count is treated
    // as 0, and 3 or more has nothing missing, so the label doubles instead.
    return starCount > 2 ? std::string("X2") : "+" + std::to_string(3 - std::max(starCount, 0));
}

void SuccessPanelHandler::Awake() {
    PanelChoice* way = choice.Get();
    if (way == nullptr) return;
    rewarded = way->OnRewarded.Subscribe([this] {
        StartRoutine(AnimateStarCollect(true));
        Kiln::Analytics::AnalyticsManager::LogMultiplyStarsClaimed(_starCount);
    });
    continued = way->OnContinued.Subscribe([this] { StartRoutine(AnimateStarCollect(false)); });
}

void SuccessPanelHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    if (Engine::GameObject* rays = sunBurst.Get()) rays->SetActive(false);
    Engine::Text* heading = levelTMP.Get();
    if (heading == nullptr) return;
    // The level was reported complete before the panel opens, so CurrentLevel already names the next one.
    heading->SetText(ProgressionMap::ItemPrefKeys::BonusLevelReady()
                         ? std::string("BONUS LEVEL COMPLETED!")
                         : "LEVEL " + std::to_string(PlayerPrefKeys::CurrentLevel() - 1) + " COMPLETED!");
}

void SuccessPanelHandler::OpenStars(int starCount) {
    if (isAlreadySucceed) return;
    isAlreadySucceed = true;
    // The count later bounds loops over three-element arrays, so it must stay within 0..3.
    _starCount = std::clamp(starCount, 0, 3);
    if (Engine::Text* text = offerTMP.Get()) text->SetText("");
    StartRoutine(OpenStarImages());
}

Engine::Routine SuccessPanelHandler::OpenStarImages() {
    co_await Engine::NextFrame{};
    // The first two flights run on their own while the third is awaited. They start together with
    // equal timings, so when every star and slot is present the third's end stands for the whole
    // row's.
    StartRoutine(AnimateStar(0));
    StartRoutine(AnimateStar(1));
    co_await AnimateStar(2);
    if (Engine::GameObject* panel = starPanel.Get()) Engine::Tweens::Scale(panel->GetTransform(), 0.0f, 0.3f);
    if (Engine::GameObject* rays = sunBurst.Get()) {
        rays->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        rays->SetActive(true);
    }
    SetOffer();
    if (PanelChoice* way = choice.Get()) way->Reveal();
    if (!sunBurst) co_return;
    Engine::Tweens::Scale(sunBurst->GetTransform(), 1.0f, 0.25f);
    co_await Engine::NextFrame{};
    Engine::GameObject* rays = sunBurst.Get();
    // An endless turn is idle motion a player may have asked to be spared.
    if (rays == nullptr || Kiln::Settings::PlayerSettings::MotionReduced()) co_return;
    const Engine::Vector3 euler = rays->GetTransform().LocalEulerAngles();
    // Each loop adds another 180 degrees to the last, so the rays turn on without jumping back,
    // one full turn every 4 seconds.
    Engine::Tweens::LocalRotate(rays->GetTransform(), {euler.x, euler.y, euler.z + 180.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
}

Engine::Routine SuccessPanelHandler::AnimateStar(int i) {
    // Held as Refs: the scene may end while the star is still flying.
    const Engine::Ref<Engine::GameObject> star = starPanelStars[static_cast<std::size_t>(i)];
    const Engine::Ref<Engine::GameObject> slot = stars[static_cast<std::size_t>(i)];
    if (!star || !slot) co_return;
    const Engine::Transform& landing = slot->GetTransform();
    const Engine::Quaternion rest = landing.Rotation();
    // Keeping the world position leaves the star where it is on screen while its local position
    // becomes comparable with the slot's.
    star->GetTransform().SetParent(landing.Parent(), true);
    const Engine::Vector3 from = star->GetTransform().LocalPosition();
    const Engine::Vector3 to = landing.LocalPosition();
    // The path lasts as long as the two 0.3 second turns below together, so flight and spin end at
    // about the same time.
    Engine::Tweens::LocalPath(star->GetTransform(), {(from + to) * 0.5f, to}, 0.6f);
    // Two half turns past the slot's own angle bring the star in spinning.
    const float turn = Normalised(rest.EulerAngles().z) * 0.5f + 180.0f;
    Engine::Tweens::Scale(star->GetTransform(), 2.0f, 0.3f);
    Engine::Vector3 euler = star->GetTransform().EulerAngles();
    co_await Engine::Tweens::Rotate(star->GetTransform(), {euler.x, euler.y, euler.z + turn}, 0.3f)
        .SetEase(Engine::Ease::Linear)
        .WaitForCompletion();
    if (!star) co_return;
    Engine::Tweens::Scale(star->GetTransform(), i == 1 ? 1.8f : 1.55f, 0.3f);
    euler = star->GetTransform().EulerAngles();
    // The same turn is made twice. A slot at 350 degrees gives 350 / 2 + 180 = 355, and two of
    // those make 710, which is 350 plus one whole spin for a star that starts at 0.
    co_await Engine::Tweens::Rotate(star->GetTransform(), {euler.x, euler.y, euler.z + turn}, 0.3f)
        .SetEase(Engine::Ease::Linear)
        .WaitForCompletion();
    if (!star) co_return;
    // Whatever is left of the star's tweens is finished before the exact resting angle is set, so
    // no late tween step overwrites it.
    Engine::Tweens::Complete(Engine::TweenId(*star));
    star->GetTransform().SetRotation(rest);
    // The earned stars pop one after another, left to right.
    if (i < _starCount) {
        if (StarPop* pop = pops[static_cast<std::size_t>(i)].Get()) pop->Pop(*star, StarPop::Stagger * static_cast<float>(i));
    }
    co_await BetterWaitForSeconds::Wait(0.15f);
}

void SuccessPanelHandler::SetOffer() {
    Engine::Text* text = offerTMP.Get();
    if (text == nullptr) return;
    text->SetText(OfferText(_starCount));
    Engine::Tweens::Scale(text->GetTransform(), 1.2f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo);
}

Engine::Routine SuccessPanelHandler::AnimateStarCollect(bool isRW) {
    if (isRW && _starCount <= 2) co_await GiveMissingStars();
    const int count = isRW ? 3 : _starCount;
    // The missing stars are paid here too, since GiveMissingStars only changes pictures. An empty
    // picture Ref still credits its star, just without a flight.
    for (int i = 0; i < count; ++i) {
        StarCredit::CreditEarnedStar(currency.Get(), starPanelStars[static_cast<std::size_t>(i)].Get());
        co_await BetterWaitForSeconds::Wait(0.25f);
    }
    // Three earned stars were paid by the loop above, so these three bring the total to 6.
    if (isRW && _starCount == 3) co_await GiveExtraStars();
    Engine::Transform& panel = GetTransform();
    if (panel.ChildCount() > 0) panel.GetChild(0)->GetGameObject().SetActive(false);
    Engine::Tweens::Scale(panel, 0.0f, 0.5f).SetDelay(0.3f);
    StarCredit::ClearPending();
    co_await BetterWaitForSeconds::Wait(0.5f);
    OnFinished.Invoke();
}

Engine::Routine SuccessPanelHandler::GiveMissingStars() {
    for (int i = _starCount; i < 3; ++i) {
        const Engine::Ref<Engine::GameObject> star = starPanelStars[static_cast<std::size_t>(i)];
        // A star without both looks is skipped here, though the payout loop still credits it.
        if (!star || star->GetTransform().ChildCount() < 2) continue;
        Engine::Transform& grey = *star->GetTransform().GetChild(0);
        co_await Engine::Tweens::Scale(grey, 1.2f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo).WaitForCompletion();
        if (!star) continue;
        star->GetTransform().GetChild(1)->GetGameObject().SetActive(true);
    }
    co_await BetterWaitForSeconds::Wait(0.2f);
}

Engine::Routine SuccessPanelHandler::GiveExtraStars() {
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        const Engine::Ref<Engine::GameObject> star = held;
        if (!star) continue;
        star->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        star->SetActive(true);
        const Engine::Tween pop = Engine::Tweens::Scale(star->GetTransform(), 1.25f, 0.5f);
        co_await Engine::NextFrame{};
        if (!star) continue;
        // The settle takes over from the pop, so the star comes to rest at its own size.
        pop.Kill();
        co_await Engine::Tweens::Scale(star->GetTransform(), 1.0f, 0.15f).WaitForCompletion();
    }
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        // These stars are extra to the earned ones, so FlyToStars is used directly and the pending
        // count is left alone.
        if (Engine::GameObject* star = held.Get()) StarCredit::FlyToStars(currency.Get(), *star);
    }
    co_await BetterWaitForSeconds::Wait(0.45f);
}

} // namespace Main::Scripts::UserInterface
