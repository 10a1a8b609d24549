/*
 * Checks when a particle effect runs: once for its duration, round after round when looping, or as
 * soon as its object is shown. Time moves only when the world is stepped or run.
 */
#include "engine/ui/ParticleEffect.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ParticleEffect, PlaysForItsDurationThenStops) {
    World world;
    ParticleEffect& confetti = world.CreateObject("Confetti").AddComponent<ParticleEffect>();
    confetti.SetDuration(0.5f);
    world.Step();
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    world.RunFor(0.25f);
    EXPECT_TRUE(confetti.IsPlaying());
    // A quarter second of a half-second effect is 0.5. The tolerance of 0.05 allows 0.025 s of
    // frame rounding.
    EXPECT_NEAR(confetti.NormalizedTime(), 0.5f, 0.05f);
    // The total is now 0.55 s, just past the duration.
    world.RunFor(0.3f);
    EXPECT_FALSE(confetti.IsPlaying());
}

TEST(ParticleEffect, LoopingEffectStartsOverUntilStopped) {
    World world;
    ParticleEffect& sparkle = world.CreateObject("Sparkle").AddComponent<ParticleEffect>();
    sparkle.SetDuration(0.5f);
    sparkle.SetLooping(true);
    sparkle.Play();
    // That is two full rounds and 0.3 s of a third, so the elapsed time must have wrapped below
    // the duration.
    world.RunFor(1.3f);
    EXPECT_TRUE(sparkle.IsPlaying());
    EXPECT_LT(sparkle.ElapsedTime(), 0.5f);
    sparkle.Stop();
    world.Step();
    EXPECT_FALSE(sparkle.IsPlaying());
}

TEST(ParticleEffect, PlayOnAwakeStartsWheneverShown) {
    World world;
    GameObject& object = world.CreateObject("Unlock");
    object.SetActive(false);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    // The flag alone must not start the effect while its object is inactive.
    effect.SetPlayOnAwake(true);
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
}

} // namespace
} // namespace Engine
