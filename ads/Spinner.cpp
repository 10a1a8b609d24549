/*
 * Drives the waiting spinner through one cycle: Begin starts the turning and locks the target,
 * CheckAvailability polls the ad manager, and a found video unlocks the target and hides the
 * object. Becoming active again runs OnEnable and so a new cycle. The videoReady and holding flags
 * meet in ApplyLock, and the subclasses pass the outcome to their kind of target.
 */
#include "ads/Spinner.h"

#include "ads/RWManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/BouncyButton.h"
#include "shell/BetterWaitForSeconds.h"

namespace {
constexpr float secondsPerTurn = 3.0f;
constexpr float checkSeconds = 1.0f;
} // namespace

void RewardedVideoSpinner::OnEnable() { Begin(); }

void RewardedVideoSpinner::OnDisable() { Stop(); }

void RewardedVideoSpinner::ManualTrigger() {
    Stop();
    Begin();
}

void RewardedVideoSpinner::ShowAgain() {
    // Activating an object that is already active would not run OnEnable, so a spinner still
    // turning is restarted by hand.
    if (GetGameObject().ActiveSelf() && IsActiveAndEnabled()) {
        ManualTrigger();
        return;
    }
    GetGameObject().SetActive(true);
}

void RewardedVideoSpinner::HoldTarget(bool held) {
    // Begin does not reset this flag, so a hold outlasts restarts of the check.
    holding = held;
    ApplyLock();
}

void RewardedVideoSpinner::ApplyLock() { SetTargetUnlocked(videoReady && !holding); }

void RewardedVideoSpinner::Begin() {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles(Engine::Vector3::Zero());
    // One turn takes 3 s, so 120 degrees per second; the id is what lets Stop and
    // CheckAvailability kill the endless tween.
    Engine::Tweens::LocalRotate(transform, {0.0f, 0.0f, 360.0f}, secondsPerTurn, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetId(*this);
    ShowAdsIcon(false);
    videoReady = false;
    ApplyLock();
    if (RWManager::Instance() == nullptr) {
        // Nothing to wait for: the offer stays usable and features skip the request.
        videoReady = true;
        ApplyLock();
        ShowAdsIcon(true);
        return;
    }
    check = StartRoutine(CheckAvailability());
}

void RewardedVideoSpinner::Stop() {
    check.Stop();
    Engine::Tweens::Kill(*this);
}

void RewardedVideoSpinner::ShowAdsIcon(bool visible) const {
    if (Engine::GameObject* icon = adsIcon.Get()) icon->SetActive(visible);
}

Engine::Routine RewardedVideoSpinner::CheckAvailability() {
    while (true) {
        const RWManager* manager = RWManager::Instance();
        if (manager != nullptr && manager->IsRewardedVideoAvailable()) break;
        co_await Kiln::Utilities::BetterWaitForSeconds::WaitRealtime(checkSeconds);
    }
    ShowAdsIcon(true);
    videoReady = true;
    ApplyLock();
    Engine::Tweens::Kill(*this);
    // Hiding comes last: it leads to OnDisable and Stop, which stops this very routine.
    GetGameObject().SetActive(false);
}

void Spinner::SetTargetUnlocked(bool unlocked) {
    if (Kiln::UI::BouncyButton* button = targetBtn.Get()) button->SetInteractable(unlocked);
}

void NormalButtonSpinner::SetTargetUnlocked(bool unlocked) {
    if (Engine::Button* button = targetBtn.Get()) button->SetInteractable(unlocked);
}

void NoButtonSpinner::SetTargetUnlocked(bool unlocked) {
    // An empty reference or a component without the interface gives null, and nothing is switched.
    if (auto* item = dynamic_cast<IClickableItem*>(targetItem.Get())) item->SetCanClickable(unlocked);
}
