/*
 * Runs the play button through opening, idle pulsing and closing, and loads the game scene when it
 * is pressed. canTweenable gates this cycle: opening and closing each clear it and their
 * completion callbacks set it again, so a request in between is dropped. The pulse starts when
 * opening ends and repeats until closing kills it by its tag.
 */
#include "map/AdventureUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "shell/GameManager.h"
#include "shell/HapticManager.h"
#include "shell/PlayerPrefKeys.h"

namespace Kiln::UI {

AdventureUI* UIManager::AdventureUI() { return Screen<UI::AdventureUI>("AdventureUI missing !"); }

void AdventureUI::Awake() {
    if (BouncyButton* button = playButton.Get()) {
        playClicked = button->OnClick.Subscribe([this] { OnClickPlayButton(); });
    }
}

void AdventureUI::OnClickPlayButton() {
    // Disabled before the load is asked for, so a second press does not ask again.
    if (BouncyButton* button = playButton.Get()) button->SetInteractable(false);
    Haptic::HapticManager::Haptic(Haptic::HapticType::LightImpact);
    if (auto* manager = SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
}

void AdventureUI::OpenPlayButton(float delay) {
    if (Main::Scripts::PlayerPrefKeys::IsRoomFTUE() == 1 || !canTweenable) return;
    BouncyButton* button = playButton.Get();
    if (button == nullptr) return;
    // Cleared only once the button is known to exist: the completion callback is what sets it
    // again, so returning after this point would block later opens and closes.
    canTweenable = false;
    // Shown first: a button resets its size when it is shown.
    button->GetGameObject().SetActive(true);
    // Presses stay off through the delay and the pop: a delay of 0.5 with the default 0.25 allows
    // them after 0.75 seconds.
    button->SetInteractable(false);
    Engine::Transform& transform = button->GetTransform();
    transform.SetLocalScale(Engine::Vector3::Zero());
    // The callback may run after the screen is gone, so it holds a reference it can test.
    const Engine::Ref<AdventureUI> self = this;
    Engine::Tweens::Scale(transform, 1.0f, openAnimDuration)
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutBack)
        .SetId(Engine::TweenId(transform))
        .OnComplete([self] {
            AdventureUI* screen = self.Get();
            if (screen == nullptr) return;
            if (BouncyButton* shown = screen->playButton.Get()) shown->SetInteractable(true);
            screen->canTweenable = true;
            screen->IdlePlayButton();
        });
}

void AdventureUI::IdlePlayButton() {
    BouncyButton* button = playButton.Get();
    // The player may have asked for less motion: the button then waits still.
    if (button == nullptr || Main::Scripts::PlayerPrefKeys::ReducedMotion() == 1) return;
    // Each leg takes twice openAnimDuration, 0.5 seconds by default, swelling to 1.1 and then
    // returning, without end.
    Engine::Tweens::Scale(button->GetTransform(), IdleScale, 2.0f * openAnimDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetId(IdlePlayButtonLoop);
}

void AdventureUI::ClosePlayButton() {
    if (!canTweenable) return;
    BouncyButton* button = playButton.Get();
    if (button == nullptr) return;
    canTweenable = false;
    // The endless pulse writes the same scale as the shrink below, so it has to stop first.
    Engine::Tweens::Kill(IdlePlayButtonLoop);
    button->SetInteractable(false);
    Engine::Transform& transform = button->GetTransform();
    const Engine::Ref<AdventureUI> self = this;
    Engine::Tweens::Scale(transform, 0.0f, closeAnimDuration)
        .SetEase(Engine::Ease::InBack)
        .SetId(Engine::TweenId(transform))
        .OnComplete([self] {
            AdventureUI* screen = self.Get();
            if (screen == nullptr) return;
            if (BouncyButton* shown = screen->playButton.Get()) shown->GetGameObject().SetActive(false);
            screen->canTweenable = true;
        });
}

void AdventureUI::SwitchToRoom() {
    Engine::Button* button = switchRoomButton.Get();
    if (button == nullptr) return;
    button->SetInteractable(false);
    button->GetGameObject().SetActive(false);
}

} // namespace Kiln::UI
