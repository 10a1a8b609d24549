/*
 * Checks the rules that decide whether a requested sound is played, and the PlaySound function
 * that sends a sound to the installed AudioService. The first cases drive a RecordingAudio
 * directly with explicit times and read back what it let through. The fixture installs one in
 * Services instead, so that PlaySound has to find the output and the time for itself.
 */
#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudio.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using Effects = std::vector<SoundEffect>;

TEST(AudioServiceTest, ARepeatOfOneEffectWithinTheRetriggerTimePlaysOnce) {
    RecordingAudio audio;
    audio.Play(SoundEffect::CardPutDown, 1.0);
    audio.Play(SoundEffect::CardPutDown, 1.0);
    audio.Play(SoundEffect::CardPutDown, 1.0 + AudioService::kRetriggerSeconds / 2);
    // The dropped repeat half-way does not restart the wait: the time counts from the last sound
    // played, and a repeat exactly at the limit is heard.
    audio.Play(SoundEffect::CardPutDown, 1.0 + AudioService::kRetriggerSeconds);
    EXPECT_EQ(audio.Played(), (std::vector<PlayedSound>{{SoundEffect::CardPutDown, 1.0},
                                                        {SoundEffect::CardPutDown, 1.0 + AudioService::kRetriggerSeconds}}));
}

TEST(AudioServiceTest, DifferentEffectsAtOneMomentAllPlay) {
    RecordingAudio audio;
    audio.Play(SoundEffect::CardLift, 0.0);
    audio.Play(SoundEffect::DeckCompleted, 0.0);
    audio.Play(SoundEffect::CardLift, 0.0);
    EXPECT_EQ(audio.Effects(), (Effects{SoundEffect::CardLift, SoundEffect::DeckCompleted}));
}

TEST(AudioServiceTest, AMutedOutputPlaysNothingUntilUnmuted) {
    RecordingAudio audio;
    audio.SetMuted(true);
    audio.Play(SoundEffect::Coin, 0.0);
    EXPECT_TRUE(audio.Played().empty());
    audio.SetMuted(false);
    // A request swallowed while muted does not hold back this one, 0.01 s later.
    audio.Play(SoundEffect::Coin, 0.01);
    EXPECT_EQ(audio.Effects(), (Effects{SoundEffect::Coin}));
}

class PlaySoundTest : public ::testing::Test {
protected:
    PlaySoundTest() {
        auto output = std::make_unique<RecordingAudio>();
        // Services takes over the ownership, so the raw pointer is fetched before the move; it is
        // good until the destructor removes the service.
        audio = output.get();
        Services::Set<AudioService>(std::move(output));
    }
    ~PlaySoundTest() override { Services::Remove<AudioService>(); }

    World world;
    RecordingAudio* audio;
};

// Sounds are heard in real seconds: a fast-forwarded game must not squeeze them together.
TEST_F(PlaySoundTest, PlaysAtTheWorldsUnscaledTime) {
    world.SetTimeScale(3.0f);
    for (int frame = 0; frame < 30; ++frame) world.Step();
    PlaySound(SoundEffect::ButtonTap);
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_DOUBLE_EQ(audio->Played()[0].atSeconds, world.Time().unscaledTime);
    // Thirty steps of 1/60 s make 0.5 s; the scaled clock would be at 1.5 s.
    EXPECT_NEAR(audio->Played()[0].atSeconds, 0.5, 1e-6);
}

TEST(PlaySoundWithoutOutputTest, DoesNothingWhenNoOutputIsInstalled) {
    // Clears whatever output may still be installed, so the case does not depend on which tests
    // ran before.
    Services::Remove<AudioService>();
    World world;
    PlaySound(SoundEffect::LevelWon);
    EXPECT_EQ(Services::Find<AudioService>(), nullptr);
}

} // namespace
} // namespace Engine
