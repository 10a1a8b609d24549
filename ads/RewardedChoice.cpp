/*
 * Connects a reward button to a video request and its result. Request locks the choice and asks
 * the ad manager; the manager's result event comes back through Heard, which restarts the spinner
 * and raises OnResult when the result belongs here. The button is not touched directly: ApplyLock
 * passes the made-or-held state to the spinner, which combines it with availability. The builder
 * functions create the spinner, point it at its button where there is one, and then attach the
 * choice to it.
 */
#include "ads/RewardedChoice.h"

#include "ads/RWManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"

namespace {

// The spinner's place on its button: a small star in the top right corner.
constexpr Engine::Vector2 kSpinnerInset{-14.0f, -14.0f};
constexpr Engine::Vector2 kSpinnerSize{44.0f, 44.0f};

template <class SpinnerType>
SpinnerType& BuildSpinner(Engine::World& world, Engine::Transform& parent) {
    using namespace Kiln::UI::Parts;
    Engine::RectTransform& element = Place(world, "Spinner", parent, TopRight, kSpinnerInset, kSpinnerSize);
    Paint(element, TextColor, false, "Star");
    return element.GetGameObject().AddComponent<SpinnerType>();
}

RewardedChoice& MakeChoice(Engine::GameObject& holder, RewardedVideoSpinner& spinner, std::string rewardType) {
    auto& choice = holder.AddComponent<RewardedChoice>();
    choice.rewardType = std::move(rewardType);
    choice.spinner = &spinner;
    return choice;
}

} // namespace

bool RewardedChoice::VideoReady() const {
    const RewardedVideoSpinner* shown = spinner.Get();
    return shown == nullptr || shown->IsVideoReady();
}

bool RewardedChoice::Request() {
    if (alreadyClicked || held || !VideoReady()) return false;
    alreadyClicked = true;
    ApplyLock();
    RWManager* manager = RWManager::Instance();
    if (manager == nullptr) return false;
    // Set before the call, because a result can arrive inside ShowRewarded (test mode) and Heard
    // drops results while pending is false.
    pending = true;
    manager->ShowRewarded(rewardType);
    return true;
}

void RewardedChoice::Release() {
    alreadyClicked = false;
    pending = false;
    ApplyLock();
}

void RewardedChoice::Hold(bool value) {
    held = value;
    ApplyLock();
}

void RewardedChoice::OnEnable() {
    ApplyLock();
    RWManager* manager = RWManager::Instance();
    if (manager == nullptr) return;
    // The callback captures this, so OnDisable must reset the subscription that listening holds.
    listening = manager->OnRewardedAdResultCallback.Subscribe(
        [this](RWCallback result, const std::string& type, bool) { Heard(result, type); });
}

void RewardedChoice::OnDisable() { listening.Reset(); }

void RewardedChoice::Heard(RWCallback result, const std::string& type) {
    // Any video may have used up the one that was loaded, so availability is checked afresh.
    if (RewardedVideoSpinner* shown = spinner.Get()) shown->ShowAgain();
    // Two buttons may share a reward type; pending tells which of them asked.
    if (type != rewardType || !pending) return;
    // Cleared before OnResult, so a handler that calls Release and Request again does not have its
    // new pending flag wiped afterwards.
    pending = false;
    if (result == RWCallback::Fail) Release();
    OnResult.Invoke(result);
}

void RewardedChoice::ApplyLock() {
    if (RewardedVideoSpinner* shown = spinner.Get()) shown->HoldTarget(alreadyClicked || held);
}

RewardedChoice& AddRewardedChoice(Engine::World& world, Kiln::UI::BouncyButton& button, std::string rewardType) {
    auto& spinner = BuildSpinner<Spinner>(world, button.GetTransform());
    spinner.targetBtn = &button;
    return MakeChoice(button.GetGameObject(), spinner, std::move(rewardType));
}

RewardedChoice& AddRewardedChoice(Engine::World& world, Engine::Button& button, std::string rewardType) {
    auto& spinner = BuildSpinner<NormalButtonSpinner>(world, button.GetTransform());
    spinner.targetBtn = &button;
    return MakeChoice(button.GetGameObject(), spinner, std::move(rewardType));
}

RewardedChoice& AddRewardedChoice(Engine::World& world, Engine::GameObject& holder, Engine::Transform& spinnerParent,
                                  std::string rewardType) {
    // targetBtn stays unset, so the spinner's lock calls reach no button; Request still refuses
    // until VideoReady is true.
    auto& spinner = BuildSpinner<Spinner>(world, spinnerParent);
    return MakeChoice(holder, spinner, std::move(rewardType));
}
