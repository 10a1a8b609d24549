// What a player hears and feels at a haptic moment, with the two settings
// switches in every position, and the sound of a prompt as it opens.
#include "shell/GameSound.h"
#include "shell/HapticManager.h"
#include "shell/HapticSounds.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/SoundOnShow.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/RecordingVibration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kiln::Haptic {
namespace {

using Engine::PulseType;
using Engine::SoundEffect;
using Main::Scripts::PlayerPrefKeys;
using Effects = std::vector<SoundEffect>;
using Pulses = std::vector<PulseType>;

// Runs the haptic manager against recorders for sound and vibration, so a test can compare what
// was played and pulsed after a single request.
class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        // Both recorders are handed over to the service registry. The raw pointers are taken
        // before the move and are valid only until the destructor removes the services.
        auto output = std::make_unique<Engine::RecordingAudio>();
        audio = output.get();
        Engine::Services::Set<Engine::AudioService>(std::move(output));
        // The iOS recorder plays each requested pulse type as asked, while the Android one turns
        // other types into Selection, which would blur the comparisons made here.
        auto backend = std::make_unique<Engine::RecordingVibration>(Engine::VibrationPlatform::iOS);
        vibration = backend.get();
        Engine::Services::Set<Engine::VibrationBackend>(std::move(backend));
        world.CreateObject("HapticManager").AddComponent<HapticManager>();
    }
    ~GameSoundTest() override {
        Engine::Services::Remove<Engine::VibrationBackend>();
        Engine::Services::Remove<Engine::AudioService>();
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    Engine::World world;
    Engine::RecordingAudio* audio;
    Engine::RecordingVibration* vibration;
};

// The two stored switches and what should reach the player as a result. They are integers because
// the preference keys store 1 for on and 0 for off.
struct SwitchCase {
    int soundOn;
    int hapticsOn;
    bool heard;
    bool felt;
};

TEST_F(GameSoundTest, SoundAndVibrationAreSwitchedApart) {
    const SwitchCase cases[] = {{1, 1, true, true}, {1, 0, true, false}, {0, 1, false, true}, {0, 0, false, false}};
    for (const SwitchCase& given : cases) {
        SCOPED_TRACE("SoundOn " + std::to_string(given.soundOn) + ", HapticsOn " + std::to_string(given.hapticsOn));
        PlayerPrefKeys::SetSoundOn(given.soundOn);
        PlayerPrefKeys::SetHapticsOn(given.hapticsOn);
        // The recorders keep adding to their lists, so without clearing them a case would also see
        // the effects and pulses of the cases before it.
        audio->Clear();
        vibration->Clear();
        // Past the output's retrigger guard, so each case is heard afresh.
        world.RunFor(0.1f);
        // The wait above also outlasts the 0.01 s pulse lock left by the previous case, which
        // would otherwise hold back this vibration.
        HapticManager::Haptic(HapticType::Success);
        EXPECT_EQ(audio->Effects(), given.heard ? Effects{SoundEffect::DeckCompleted} : Effects{});
        EXPECT_EQ(vibration->Pulses(), given.felt ? Pulses{PulseType::Success} : Pulses{});
    }
}

// Three requests are made with sound on, off and on again. Two lifts are expected, so the switch
// is looked up at each request rather than remembered from the start.
TEST_F(GameSoundTest, ASwitchTakesEffectAtTheNextRequest) {
    HapticManager::Haptic(HapticType::Selection);
    world.RunFor(0.1f);
    PlayerPrefKeys::SetSoundOn(0);
    HapticManager::Haptic(HapticType::Selection);
    world.RunFor(0.1f);
    PlayerPrefKeys::SetSoundOn(1);
    HapticManager::Haptic(HapticType::Selection);
    EXPECT_EQ(audio->Effects(), (Effects{SoundEffect::CardLift, SoundEffect::CardLift}));
}

// The lock exists for the motor; a sound of a different kind in the same
// frame is a different event a player should hear.
TEST_F(GameSoundTest, APulseHeldBackByTheLockStillSounds) {
    // This pulse takes the lock, so the Success pulse in the same frame is dropped while its sound
    // is still played.
    HapticManager::Haptic(HapticType::SoftImpact);
    HapticManager::Haptic(HapticType::Success);
    EXPECT_EQ(vibration->Pulses(), (Pulses{PulseType::SoftImpact}));
    EXPECT_EQ(audio->Effects(), (Effects{SoundEffect::CardPutDown, SoundEffect::DeckCompleted}));
}

TEST_F(GameSoundTest, APulseDuringAContinuousVibrationStillSounds) {
    // The vibration lasts one second and no frame runs before the next request, so it is certainly
    // still going when Failure is asked for.
    HapticManager::StartContinuousHaptic(0.5f, 0.5f, 1.0f);
    HapticManager::Haptic(HapticType::Failure);
    EXPECT_TRUE(vibration->Pulses().empty());
    EXPECT_EQ(audio->Effects(), (Effects{SoundEffect::InvalidMove}));
}

TEST_F(GameSoundTest, WithHapticsOffAContinuousVibrationNeverStarts) {
    PlayerPrefKeys::SetHapticsOn(0);
    HapticManager::StartContinuousHaptic(0.5f, 0.5f, 1.0f);
    // Checking the state as well as the backend matters: a vibration marked as running without
    // having started would hold back later pulses.
    EXPECT_FALSE(HapticManager::IsContinuousHapticContinue());
    EXPECT_EQ(vibration->Count(Engine::VibrationCall::Kind::StartContinuous), 0);
}

TEST_F(GameSoundTest, NoneIsSilentAndEveryOtherTypeHasASound) {
    HapticManager::Haptic(HapticType::None);
    EXPECT_TRUE(audio->Played().empty());
    // The range ends at SoftImpact. A haptic type numbered above it would not be covered until
    // this bound is moved.
    for (int value = 0; value <= static_cast<int>(HapticType::SoftImpact); ++value) {
        EXPECT_TRUE(SoundOf(static_cast<HapticType>(value)).has_value()) << value;
    }
}

// Sounds are placed at the unscaled time of the frame that asked for them.
TEST_F(GameSoundTest, TheSoundCarriesTheFramesTime) {
    world.SetTimeScale(2.0f);
    for (int frame = 0; frame < 12; ++frame) world.Step();
    HapticManager::Haptic(HapticType::LightImpact);
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].effect, SoundEffect::ButtonTap);
    // Twelve frames of 1/60 s give 0.2 s. At double speed the scaled clock would read 0.4 s, so
    // the test tells the two clocks apart.
    EXPECT_NEAR(audio->Played()[0].atSeconds, 12.0 / 60.0, 1e-6);
}

TEST_F(GameSoundTest, APromptSoundsEachTimeItIsShownUnlessSoundIsOff) {
    Engine::GameObject& prompt = world.CreateObject("Prompt");
    // Hidden before the component is added, because its effect is set only after the add returns.
    // On a visible object the showing could come before the effect is chosen.
    prompt.SetActive(false);
    prompt.AddComponent<Audio::SoundOnShow>().effect = SoundEffect::EnergyLow;
    EXPECT_TRUE(audio->Played().empty()) << "built hidden, it says nothing";
    prompt.SetActive(true);
    EXPECT_EQ(audio->Effects(), (Effects{SoundEffect::EnergyLow}));
    prompt.SetActive(false);
    world.Step();
    PlayerPrefKeys::SetSoundOn(0);
    prompt.SetActive(true);
    // The list still holds one entry: the second showing happened with sound off and added
    // nothing.
    EXPECT_EQ(audio->Effects(), (Effects{SoundEffect::EnergyLow}));
}

TEST(GameSoundWithoutOutputTest, PlayingWithNoOutputReadsNoSetting) {
    Engine::Services::Remove<Engine::AudioService>();
    auto store = std::make_unique<Engine::MemoryPreferenceStore>();
    // A text is stored where the sound switch expects a number. Play should find that there is no
    // output and return before it needs this value.
    store->SetString("SoundOn", "damaged");
    Engine::Services::Set<Engine::PreferenceStore>(std::move(store));
    Audio::GameSound::Play(SoundEffect::Coin);
    EXPECT_EQ(Engine::Services::Find<Engine::AudioService>(), nullptr);
    Engine::Services::Remove<Engine::PreferenceStore>();
}

} // namespace
} // namespace Kiln::Haptic
