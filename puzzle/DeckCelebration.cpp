/*
 * Lights up a deck's cards one after another and lets sparks fly from above its middle. Celebrate
 * starts a routine that waits for the landing, reads the deck only then, hands each card it finds
 * to a tween of its own and places the sparks last. The tweens need nothing more from the routine,
 * which ends while they are still running.
 */
#include "puzzle/DeckCelebration.h"

#include "puzzle/Card.h"
#include "puzzle/Deck.h"

#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "shell/PlayerSettings.h"

#include <string_view>

namespace Main::Scripts::GamePlay {

namespace {
constexpr std::string_view kShine = "_Shine";

void Shine(Card& card, float delay) {
    const Engine::Ref<Engine::MeshRenderer> face = card.renderer;
    Engine::MeshRenderer* shown = face.Get();
    if (shown == nullptr) return;
    shown->GetMaterial().SetFloat(kShine, 0.0f);
    Engine::Tweens::To([] { return 0.0f; },
                       [face](float value) {
                           // The tween can outlive the renderer, so the reference is asked again
                           // at each step.
                           if (Engine::MeshRenderer* lit = face.Get()) lit->GetMaterial().SetFloat(kShine, value);
                       },
                       1.0f, DeckCelebration::ShineSeconds)
        .SetDelay(delay)
        .SetEase(Engine::Ease::Linear)
        // The face it lights, not the card: a card's motions are completed
        // as the level ends, and the shine is light, not motion, so the last
        // deck's top card would jump past its sweep.
        .SetTarget(*shown);
}
} // namespace

void DeckCelebration::Celebrate(float landsIn) {
    show.Stop();
    show = StartRoutine(CelebrationShow(landsIn));
}

Engine::Routine DeckCelebration::CelebrationShow(float landsIn) {
    if (landsIn > 0.0f) co_await Engine::WaitForSeconds(landsIn);
    const Deck* deck = GetGameObject().GetComponent<Deck>();
    if (deck == nullptr || deck->CardCount() == 0) co_return;
    Engine::Vector3 middle = Engine::Vector3::Zero();
    for (int i = 0; i < deck->CardCount(); ++i) {
        Card* card = deck->CardByIndex(i);
        if (card == nullptr) continue;
        middle = middle + card->GetTransform().Position();
        // Card 0 starts at once; card 4 starts after 4 * 0.06 = 0.24 s and is done at 0.64 s.
        Shine(*card, ShineStagger * static_cast<float>(i));
    }
    // This comes after the loop, so the shine plays with reduced motion too.
    if (Kiln::Settings::PlayerSettings::MotionReduced()) co_return;
    Engine::ParticleEffect* burst = sparks.Get();
    if (burst == nullptr) co_return;
    middle = middle * (1.0f / static_cast<float>(deck->CardCount()));
    burst->GetTransform().SetPosition(middle + Engine::Vector3{0.0f, SparkLift, 0.0f});
    burst->Play();
}

} // namespace Main::Scripts::GamePlay
