/*
 * Plays an earned star's landing as a routine that waits its turn, then punches the star's scale,
 * sounds the chime and sets off the sparks.
 */
#include "rewards/StarPop.h"

#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/ParticleEffect.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GameSound.h"
#include "shell/PlayerSettings.h"

namespace Main::Scripts::UserInterface {

void StarPop::Pop(Engine::GameObject& star, float delay) {
    // One pop runs at a time: a new call drops one still waiting.
    popping.Stop();
    popping = StartRoutine(PopLater(&star, delay));
}

Engine::Routine StarPop::PopLater(Engine::Ref<Engine::GameObject> star, float delay) {
    if (delay > 0.0f) co_await Kiln::Utilities::BetterWaitForSeconds::Wait(delay);
    // The star may have been destroyed during the wait.
    if (!star) co_return;
    const float swell = Swell * Kiln::Settings::PlayerSettings::MotionAmplitude();
    Engine::Tweens::PunchScale(star->GetTransform(), {swell, swell, swell}, 0.3f, 3, 0.6f);
    Kiln::Audio::GameSound::Play(Engine::SoundEffect::StarArriving);
    if (Kiln::Settings::PlayerSettings::MotionReduced()) co_return;
    if (Engine::ParticleEffect* sparks = burst.Get()) sparks->Play();
}

} // namespace Main::Scripts::UserInterface
