/*
 * Decides when a tap on something unaffordable opens the extra-stars offer, runs that offer from
 * opening to closing, and pays the stars once the video succeeds. CheckOutOfStarPrompt weighs a
 * saved count of visits against a count of taps held on the component, and goes on to OpenPrompt.
 * The claim button then asks the RewardedChoice, whose answer comes back through GiveRewarded,
 * while the no-thanks button goes straight to ClosePrompt. Whether the prompt is open is read from
 * the panel's active state; isClicked and opening only decide if a claim is taken.
 */
#include "rewards/OutOfStarUI.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Tweens.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "shell/FeatureTunables.h"
#include "shell/Helper.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/RemoteConfigsManager.h"
#include "shell/SavedValue.h"

#include <limits>
#include <stdexcept>

namespace {
// These names are the keys of saved progress: changing one makes existing players start again from
// the default, 0 or false.
constexpr char CountKey[] = "OutOfStarCount";
constexpr char FirstAppearKey[] = "OutOfStarCountFirstAppear";
constexpr float OpenSeconds = 0.5f;
constexpr float WobbleDegrees = 5.0f;

// A damaged count at the largest integer stays there rather than wrapping.
int Incremented(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }
} // namespace

int OutOfStarUI::OutOfStarCount() { return Engine::Preferences().GetInt(CountKey, 0); }
void OutOfStarUI::SetOutOfStarCount(int value) { Main::Scripts::SavedValue::SetIntLogged(CountKey, value); }
bool OutOfStarUI::OutOfStarCountFirstAppear() { return Main::Scripts::SavedValue::Flag(FirstAppearKey, false); }
void OutOfStarUI::SetOutOfStarCountFirstAppear(bool value) { Main::Scripts::SavedValue::SetFlagLogged(FirstAppearKey, value); }

void OutOfStarUI::Awake() {
    if (auto* button = claimButton.Get()) claimClicked = button->OnClick.Subscribe([this] { OnClickClaimButton(); });
    if (auto* button = noThanksButton.Get()) noThanksClicked = button->OnClick.Subscribe([this] { ClosePrompt(true); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { GiveRewarded(result); });
    }
}

bool OutOfStarUI::IsOpen() const {
    const Engine::GameObject* panel = bgHolder.Get();
    return panel != nullptr && panel->ActiveSelf();
}

// Take OutOfStarPromptFrequency 3 and OutOfStarPromptClickFrequency 5. The first tap of a visit
// raises the saved count, and if that makes 3 the prompt opens at once. Otherwise taps two to four
// return early and the fifth opens it. The visit flag is not lowered here, so further prompts on
// the same component come from taps alone, after five more.
void OutOfStarUI::CheckOutOfStarPrompt() {
    if (Main::Scripts::PlayerPrefKeys::IsRoomFTUE() == 1 || IsOpen()) return;
    const OutOfStarUITunables& tunables = OutOfStarUITunables::Current();
    // While the remote switch is off the saved flag stays unset, so the very first prompt is still
    // to come if the switch is turned on later.
    const bool first = !OutOfStarCountFirstAppear() && RemoteConfigsManager::Values().OutOfStarPromptCanAppearOnFirst;
    if (first) {
        SetOutOfStarCountFirstAppear(true);
    } else {
        outOfStarPromptClickCount = Incremented(outOfStarPromptClickCount);
        if (isAlreadyOutOfStarsCountIncreased) {
            const int taps = tunables.OutOfStarPromptClickFrequency;
            // A frequency of 0 turns this route off; the same holds for visits below.
            if (taps == 0 || outOfStarPromptClickCount < taps) return;
        } else {
            isAlreadyOutOfStarsCountIncreased = true;
            SetOutOfStarCount(Incremented(OutOfStarCount()));
            const int visits = tunables.OutOfStarPromptFrequency;
            if (visits == 0 || OutOfStarCount() < visits) return;
        }
    }
    OpenPrompt();
    // Both counts start over whichever route led here, so a prompt earned by taps also pushes back
    // the one due by visits.
    SetOutOfStarCount(0);
    outOfStarPromptClickCount = 0;
}

void OutOfStarUI::OpenPrompt() {
    if (Kiln::UI::UIManager* root = ui.Get()) root->promptOpen = true;
    Engine::GameObject* panel = bgHolder.Get();
    // Ends a grow tween left from an earlier opening before a new one starts on the same transform
    // under the same id.
    if (panel != nullptr) Engine::Tweens::Complete(Engine::TweenId(panel->GetTransform()));
    if (Engine::GameObject* star = playerStar.Get()) {
        Engine::Transform& wobbling = star->GetTransform();
        // The star starts at +5 degrees and swings to -5 and back, half a second each way. The
        // loop has no end of its own, so it carries the starTween id by which ClosePrompt stops
        // it.
        Engine::Tweens::Kill(starTween);
        wobbling.SetLocalEulerAngles({0.0f, 0.0f, WobbleDegrees});
        Engine::Tweens::LocalRotate(wobbling, {0.0f, 0.0f, -WobbleDegrees}, 0.5f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetId(starTween);
    }
    if (Engine::GameObject* dim = blackBg.Get()) dim->SetActive(true);
    if (panel != nullptr) panel->SetActive(true);
    isClicked = false;
    // Each opening offers the video anew; the spinner unlocks the claim once one can be shown.
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
    if (Kiln::UI::BouncyButton* button = noThanksButton.Get()) {
        button->GetGameObject().SetActive(false);
        button->SetInteractable(false);
    }
    // Claims are refused until the panel has grown to full size; with no panel there is nothing to
    // wait for and the flag drops at once.
    opening = true;
    if (panel != nullptr) {
        Engine::Transform& grown = panel->GetTransform();
        grown.SetLocalScale(Engine::Vector3::Zero());
        // The tween's callback runs later, so it holds a Ref and checks it instead of relying on
        // this.
        const Engine::Ref<OutOfStarUI> self = this;
        Engine::Tweens::Scale(grown, 1.0f, OpenSeconds)
            .SetEase(Engine::Ease::OutBack)
            .SetId(Engine::TweenId(grown))
            .OnComplete([self] {
                if (OutOfStarUI* prompt = self.Get()) prompt->opening = false;
            });
    } else {
        opening = false;
    }
    // An earlier countdown must not run on into this opening, or it would reveal the no-thanks
    // button too soon.
    noThanksReveal.Stop();
    noThanksReveal = Kiln::Utilities::Helper::InvokeAction(*this, [this] { ShowNoThanks(); },
                                                           RemoteConfigsManager::Values().LoseItButtonAppearingDelay);
}

void OutOfStarUI::ShowNoThanks() {
    if (!IsOpen()) return;
    Kiln::UI::BouncyButton* button = noThanksButton.Get();
    if (button == nullptr) return;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
}

void OutOfStarUI::OnClickClaimButton() {
    if (isClicked || opening || !IsOpen()) return;
    // Raised before the request, so that a result arriving during the call can still lower it in
    // GiveRewarded.
    isClicked = true;
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        // No video to show yet: nothing was asked, and the offer still stands.
        if (!choice->Request() && !choice->AlreadyClicked()) isClicked = false;
    }
}

void OutOfStarUI::GiveRewarded(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the claim take presses once a video is there.
        isClicked = false;
        Kiln::Analytics::AnalyticsManager::LogRewardEvent(starClaimKey, "Fail");
        return;
    case RWCallback::Success: {
        const int stars = RemoteConfigsManager::Values().OutOfStarEarnedStar;
        // An amount of zero or less pays nothing, yet the prompt still closes and the success is
        // logged. Without a currency display the balance is adjusted directly, so the reward does
        // not depend on the display being there.
        if (stars > 0) {
            if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
                display->AddStar(stars, Engine::Vector3::Zero(), true, false, true);
            } else {
                Kiln::Economy::GameEconomy::AdjustPlayerStar(stars);
            }
        }
        ClosePrompt(false);
        Kiln::Analytics::AnalyticsManager::LogRewardEvent(starClaimKey, "Success");
        return;
    }
    }
    // Both cases return, so only a value outside the two reaches this line.
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void OutOfStarUI::ClosePrompt(bool rejected) {
    // A second call while closed does nothing, so one refusal is reported once.
    if (!IsOpen()) return;
    if (Kiln::UI::UIManager* root = ui.Get()) root->promptOpen = false;
    Engine::Tweens::Kill(starTween);
    // Killing the wobble leaves the star at whatever angle it had reached, hence the reset to
    // upright.
    if (Engine::GameObject* star = playerStar.Get()) star->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    isClicked = false;
    opening = false;
    noThanksReveal.Stop();
    if (Kiln::UI::BouncyButton* button = noThanksButton.Get()) button->SetInteractable(false);
    if (Kiln::UI::BouncyButton* button = claimButton.Get()) button->SetInteractable(false);
    if (Engine::GameObject* dim = blackBg.Get()) dim->SetActive(false);
    if (Engine::GameObject* panel = bgHolder.Get()) panel->SetActive(false);
    if (rejected) Kiln::Analytics::AnalyticsManager::LogExtraStarsRejected();
}

// The labels are written anew at each enabling, so they follow the remote amount of that moment:
// 25 gives "+25" and "GET 25 EXTRA STARS!".
void OutOfStarLevelSetter::OnEnable() {
    const std::string stars = std::to_string(RemoteConfigsManager::Values().OutOfStarEarnedStar);
    if (Engine::Text* text = starText.Get()) text->SetText("+" + stars);
    if (Engine::Text* text = getStarText.Get()) text->SetText("GET " + stars + " EXTRA STARS!");
}
