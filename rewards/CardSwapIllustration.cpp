/*
 * Loops a picture of two cards trading places. Play starts AnimateCards, which sets the rays
 * turning and then alternates a swap and its mirrored return, with a one second pause after each.
 * SwapCards starts tweens and then waits by the clock rather than for their end, so its waits have
 * to match their lengths. Each swap reads places, angles and sizes afresh from the cards, so it
 * relies on the previous one having landed.
 */
#include "rewards/CardSwapIllustration.h"

#include "engine/tweens/Tweens.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/PlayerSettings.h"

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;
} // namespace

void CardSwapIllustration::Play() {
    // A second loop beside the first would move the same two cards at once.
    Stop();
    running = StartRoutine(AnimateCards());
}

void CardSwapIllustration::Stop() {
    running.Stop();
    // The rays turn for ever; a card's last flight is left to land.
    if (sunBurst) Engine::Tweens::Kill(Engine::TweenId(*sunBurst));
}

bool CardSwapIllustration::IsPlaying() const { return running.IsRunning(); }

Engine::Routine CardSwapIllustration::AnimateCards() {
    // The sparkles turn round the cards unless the player asked for reduced motion.
    Engine::GameObject* rays = sunBurst.Get();
    if (rays != nullptr && !Kiln::Settings::PlayerSettings::MotionReduced()) {
        Engine::Transform& turning = rays->GetTransform();
        const Engine::Vector3 euler = turning.LocalEulerAngles();
        // Each loop adds another 180 degrees to the last instead of starting over, and linear
        // easing hides the joins: a steady full turn every 4 seconds.
        Engine::Tweens::LocalRotate(turning, {euler.x, euler.y, euler.z + 180.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental);
    }
    // Checked again each round, so the loop ends by itself once either card is gone.
    while (card1 && card2) {
        co_await SwapCards(1.0f, 0.6f, card1, card2);
        co_await BetterWaitForSeconds::Wait(1.0f);
        // The bend changes sign and the other card becomes the front one, since card2 now makes
        // the return trip on top.
        co_await SwapCards(-1.0f, 0.7f, card2, card1);
        co_await BetterWaitForSeconds::Wait(1.0f);
    }
}

Engine::Routine CardSwapIllustration::SwapCards(float bend, float afterMove, Engine::Ref<Engine::GameObject> front,
                                                Engine::Ref<Engine::GameObject> back) {
    if (!card1 || !card2) co_return;
    Engine::Transform& one = card1->GetTransform();
    Engine::Transform& two = card2->GetTransform();
    const Engine::Vector3 a = one.LocalPosition();
    const Engine::Vector3 b = two.LocalPosition();
    // With cards at (-100, 0) and (100, 0) the middle is (0, 0). A bend of 1 sends card1 through
    // (-100, -50) and card2 through (100, 50); on the way back a bend of -1 exchanges those two
    // points.
    const Engine::Vector3 middle = (a + b) * 0.5f;
    const Engine::Vector3 oneAngles = one.LocalEulerAngles();
    const Engine::Vector3 twoAngles = two.LocalEulerAngles();
    const Engine::Vector3 oneScale = one.LocalScale();
    const Engine::Vector3 twoScale = two.LocalScale();
    // The cards pass each other on opposite sides of the middle, the other way round on the way back.
    Engine::Tweens::LocalPath(one, {{middle.x - 100.0f * bend, middle.y - 50.0f * bend, middle.z}, b}, 0.8f);
    Engine::Tweens::LocalPath(two, {{middle.x + 100.0f * bend, middle.y + 50.0f * bend, middle.z}, a}, 0.8f);
    Engine::Tweens::Scale(one, twoScale, 0.8f);
    Engine::Tweens::Scale(two, oneScale, 0.8f);
    // This wait and `afterMove` add up to the 0.8 second flight: 0.2 + 0.6 going out, 0.1 + 0.7
    // coming back. Change one and the other must follow.
    co_await BetterWaitForSeconds::Wait(bend > 0.0f ? 0.2f : 0.1f);
    // A card may have been destroyed during the wait, so the references are tested and the
    // transforms fetched again.
    if (!card1 || !card2 || !front || !back) co_return;
    Engine::Tweens::LocalRotate(card1->GetTransform(), twoAngles, 0.4f);
    Engine::Tweens::LocalRotate(card2->GetTransform(), oneAngles, 0.4f);
    // Passing through the two parents puts `front` after `back` among the illustration's children.
    Engine::Transform* holder = front->GetTransform().Parent();
    Engine::GameObject* lower = bottomCardParent.Get();
    Engine::GameObject* upper = topCardParent.Get();
    if (lower != nullptr && upper != nullptr && holder != nullptr) {
        back->GetTransform().SetParent(&lower->GetTransform(), true);
        front->GetTransform().SetParent(&upper->GetTransform(), true);
        // The back card goes home first so that the front one lands behind it in the child order;
        // exchanging these two calls would put the wrong card on top.
        back->GetTransform().SetParent(holder, true);
        front->GetTransform().SetParent(holder, true);
    }
    co_await BetterWaitForSeconds::Wait(afterMove);
}

} // namespace Main::Scripts::UserInterface
