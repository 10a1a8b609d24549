// The program's sound as a test can hear it: a headless run of the game
// writes down when a player starts level 1 and taps two cards, the program
// replays that offscreen with --audio-out, and the track is listened to
// around each tap.
#include "tests/app/ProgramRun.h"
#include "tests/app/ScriptRecording.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/WavFile.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/prefs/PlayerPreferences.h"
#include "puzzle/InGameUI.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace App::Testing {
namespace {

using Main::Scripts::PlayerPrefKeys;
constexpr Engine::Vector2 kWindow{540.0f, 960.0f};
// Louder than this is a sound, not rounding: 1 % of full scale.
constexpr int kAudible = 328;

// The recording's script and the game time of each of the two card taps.
struct TwoCardTaps {
    std::string script;
    std::vector<double> seconds;
};

bool LevelStarted(const Engine::World& world) {
    const auto* screen = TestSupport::FindInScene<Kiln::UI::InGame::InGameUI>(world);
    return screen != nullptr && screen->isStarted;
}

TwoCardTaps RecordTwoCardTaps(const std::filesystem::path& remoteFile) {
    RecordedGame game(remoteFile, kWindow);
    Engine::World& world = game.World();
    Engine::Input& input = game.Input();

    TwoCardTaps taps;
    ScriptWriter script;
    // Presses before the level has started are taps to start it; the first
    // two after it lift the cards of the first swap.
    bool started = false;
    for (int frame = 1; frame < 60 * 60 && taps.seconds.size() < 2; ++frame) {
        world.Step(Engine::FixedStep);
        if (input.GetMouseButtonDown(0)) {
            const Engine::Vector2 at = input.MousePosition();
            if (started) taps.seconds.push_back(world.Time().unscaledTime);
            script.At(frame - 1, "tap " + std::to_string(at.x) + " " + std::to_string(kWindow.y - at.y), true);
        }
        game.Player().Tick();
        started = LevelStarted(world);
    }
    // A second more lets the swap land and sound.
    script.At(script.Ready() + 60, "quit");
    taps.script = script.text;
    return taps;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The loudest sample between two game times.
int LoudestBetween(const Engine::WavTrack& track, double from, double to) {
    const auto first = std::min(track.samples.size(), static_cast<std::size_t>(from * track.sampleRate));
    const auto last = std::min(track.samples.size(), static_cast<std::size_t>(to * track.sampleRate));
    int loudest = 0;
    for (std::size_t i = first; i < last; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(track.samples[i])));
    return loudest;
}

class AudioOutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Log::SetQuiet(true);
        taps = RecordTwoCardTaps(std::filesystem::temp_directory_path() / "huedeck-audio-out-no-remote-config.json");
        Engine::Log::SetQuiet(false);
    }

    // Runs the program offscreen on the recorded script with its own save
    // folder and returns the track it wrote.
    Engine::WavTrack Run(const std::string& name, const std::string& extra = {}) {
        std::ofstream(folder.path / "play.txt") << taps.script;
        const auto wav = folder.path / (name + ".wav");
        const ProgramResult run = RunProgram("--offscreen --size 540x960 --seed 1 --script " + (folder.path / "play.txt").string() +
                                             " --data-dir " + (folder.path / name).string() + " --remote-config " +
                                             (folder.path / "none.json").string() + " --audio-out " + wav.string() + " " +
                                             extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto track = Engine::ReadWav(wav);
        EXPECT_TRUE(track) << name << ": no readable track";
        return track.value_or(Engine::WavTrack{});
    }

    void ExpectSilentRun(const Engine::WavTrack& track) const {
        ASSERT_EQ(track.sampleRate, 44100);
        // The track still covers the whole run, in silence.
        EXPECT_GE(static_cast<double>(track.samples.size()) / track.sampleRate, taps.seconds.back());
        EXPECT_TRUE(std::all_of(track.samples.begin(), track.samples.end(), [](std::int16_t s) { return s == 0; }));
    }

    static TwoCardTaps taps;
    const TestSupport::TempFolder folder;
};
TwoCardTaps AudioOutTest::taps;

TEST_F(AudioOutTest, EachCardTapIsHeardWithinAFifthOfASecond) {
    ASSERT_EQ(taps.seconds.size(), 2u) << "the headless run did not tap two cards";
    const Engine::WavTrack track = Run("heard");
    ASSERT_EQ(track.sampleRate, 44100);
    ASSERT_GE(static_cast<double>(track.samples.size()) / track.sampleRate, taps.seconds.back() + 0.2);
    for (const double tap : taps.seconds) {
        EXPECT_GT(LoudestBetween(track, tap, tap + 0.2), kAudible) << "nothing heard after the tap at " << tap << " s";
    }
}

TEST_F(AudioOutTest, TwoRunsWithOneSeedWriteTheSameTrack) {
    Run("first");
    Run("second");
    const std::string first = Bytes(folder.path / "first.wav");
    EXPECT_GT(first.size(), 44u);
    EXPECT_TRUE(first == Bytes(folder.path / "second.wav"));
}

TEST_F(AudioOutTest, MuteWritesSilence) { ExpectSilentRun(Run("muted", "--mute")); }

TEST_F(AudioOutTest, SoundOffInTheSaveWritesSilenceAndTheSettingsSurviveTheRun) {
    // Written as the settings panel would, into the save the program will open.
    Engine::Services::Set<Engine::PreferenceStore>(Engine::OpenPlayerPreferences((folder.path / "quiet").string()));
    PlayerPrefKeys::SetSoundOn(0);
    PlayerPrefKeys::SetHapticsOn(0);
    PlayerPrefKeys::SetStepMarks(1);
    PlayerPrefKeys::SetReducedMotion(1);
    Engine::Services::Remove<Engine::PreferenceStore>();

    ExpectSilentRun(Run("quiet"));

    Engine::Services::Set<Engine::PreferenceStore>(Engine::OpenPlayerPreferences((folder.path / "quiet").string()));
    EXPECT_EQ(PlayerPrefKeys::SoundOn(), 0);
    EXPECT_EQ(PlayerPrefKeys::HapticsOn(), 0);
    EXPECT_EQ(PlayerPrefKeys::StepMarks(), 1);
    EXPECT_EQ(PlayerPrefKeys::ReducedMotion(), 1);
    Engine::Services::Remove<Engine::PreferenceStore>();
}

} // namespace
} // namespace App::Testing
