/*
 * Drives the resident buttons' slides and their idle wave with tweens that share one id.
 * MoveObjects first completes whatever runs under that id, then goes to SlideUp or SlideDown,
 * which move the buttons one by one and also handle the exit button and the adventure screen's
 * play button. Wave is a separate routine that lives from OnEnable to OnDisable and only touches
 * scale, while the slides only touch height.
 */
#include "room/ui/SimButtonsAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "map/AdventureUI.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::UserInterface {

void SimButtonsAnimationHandler::OnEnable() { waving = StartRoutine(Wave()); }

void SimButtonsAnimationHandler::OnDisable() { waving.Stop(); }

// The tween reads and writes the height through a Ref, because the delay and the slide outlast
// this call and the button may be gone by then. The x is read afresh at each step, so only y is
// driven.
void SimButtonsAnimationHandler::Slide(Engine::RectTransform& button, float toY, Engine::Ease ease, float delay) const {
    const Engine::Ref<Engine::RectTransform> target = &button;
    Engine::Tweens::To(
        [target] {
            Engine::RectTransform* rect = target.Get();
            return rect != nullptr ? rect->AnchoredPosition().y : 0.0f;
        },
        [target](float y) {
            if (Engine::RectTransform* rect = target.Get()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        },
        toY, duration)
        .SetEase(ease)
        .SetDelay(delay)
        .SetId(Engine::TweenId(*this));
}

void SimButtonsAnimationHandler::MoveObjects(bool willUp, bool isBonusUI) {
    // The wave's tweens carry the same id, so a button caught mid-swell is finished too before the
    // slide begins.
    Engine::Tweens::Complete(Engine::TweenId(*this));
    if (willUp) {
        SlideUp();
        return;
    }
    SlideDown(isBonusUI);
}

void SimButtonsAnimationHandler::SlideUp() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Engine::RectTransform* button = buttons[i].Get();
        if (button == nullptr) continue;
        // Starting from downPosY makes the whole slide visible even when the button already stands
        // at the top, as on the first opening. SlideDown has no such reset and leaves from the
        // current height.
        button->SetAnchoredPosition({button->AnchoredPosition().x, downPosY});
        // The delay follows the slot, so an empty entry still leaves its gap: the third button
        // starts after 0.4 s whether or not the second exists.
        Slide(*button, upPosY, Engine::Ease::OutBack, SlideStagger * static_cast<float>(i));
    }
    CloseExitButton();
}

void SimButtonsAnimationHandler::CloseExitButton() {
    Engine::RectTransform* exit = exitButton.Get();
    if (exit == nullptr || !exit->GetGameObject().ActiveSelf()) return;
    Engine::Transform& transform = exit->GetTransform();
    transform.SetLocalScale(Engine::Vector3::One());
    // The shrink ends after this call has returned, so the callback finds the handler again
    // through a Ref and gives up when it is gone.
    const Engine::Ref<SimButtonsAnimationHandler> self = this;
    Engine::Tweens::Scale(transform, 0.0f, duration * 0.5f)
        .SetEase(exitButtonCloseEase)
        .SetId(Engine::TweenId(*this))
        .OnComplete([self] {
            SimButtonsAnimationHandler* handler = self.Get();
            if (handler == nullptr) return;
            if (Engine::RectTransform* closed = handler->exitButton.Get()) closed->GetGameObject().SetActive(false);
            if (Kiln::UI::AdventureUI* screen = handler->adventureUI.Get()) screen->OpenPlayButton(0.0f);
        });
}

void SimButtonsAnimationHandler::SlideDown(bool isBonusUI) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (Engine::RectTransform* button = buttons[i].Get()) Slide(*button, downPosY, Engine::Ease::InBack, SlideStagger * static_cast<float>(i));
    }
    Engine::RectTransform* exit = exitButton.Get();
    if (!isBonusUI && exit != nullptr) {
        exit->GetGameObject().SetActive(true);
        Engine::Transform& transform = exit->GetTransform();
        // From zero the button grows to full size in half a slide, 0.75 s with the default
        // duration.
        transform.SetLocalScale(Engine::Vector3::Zero());
        Engine::Tweens::Scale(transform, 1.0f, duration * 0.5f).SetEase(exitButtonOpenEase).SetId(Engine::TweenId(*this));
    }
    if (Kiln::UI::AdventureUI* screen = adventureUI.Get()) screen->ClosePlayButton();
}

Engine::Routine SimButtonsAnimationHandler::Wave() {
    // The player may have asked for less motion: the buttons then wait still.
    if (PlayerPrefKeys::ReducedMotion() == 1) co_return;
    while (true) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Engine::RectTransform* button = buttons[i].Get();
            if (button == nullptr) continue;
            Engine::Transform& transform = button->GetTransform();
            // With the default times the third button waits 0.24 s, swells for 0.18 s and shrinks
            // for 0.22 s, so it is done at 0.64 s, well before the next round four seconds later.
            // Longer times or many more buttons could make rounds overlap.
            Engine::Tweens::Sequence()
                .AppendInterval(delayBetweenAnimations * static_cast<float>(i))
                .Append(Engine::Tweens::Scale(transform, WaveScale, waveUpDuration).SetEase(scaleUpEase))
                .Append(Engine::Tweens::Scale(transform, 1.0f, waveDownDuration).SetEase(scaleDownEase))
                .SetId(Engine::TweenId(*this));
        }
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(waveAnimationFrequency);
    }
}

} // namespace Main::Scripts::UserInterface
