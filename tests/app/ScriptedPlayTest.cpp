// Plays levels 1 and 2 through the program, the way a tester would with a
// script of taps at screen positions: a headless run of the same game
// writes down where and when a player taps, then the program replays that
// script offscreen and its save and screenshots are checked.

#include "tests/app/OffscreenTestSupport.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/ScriptRecording.h"
#include "tests/support/TempFolder.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "puzzle/Card.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "tools/sim/lib/AutoPlayer.h"
#include "tutorials/FtueHandlerUI.h"
#include "engine/ui/Canvas.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace App::Testing {
namespace {

using Engine::Vector2;
constexpr Vector2 kWindow{540.0f, 960.0f};

// A lifted card as the recording saw it in the frame of its screenshot.
struct SeenCard {
    Vector2 window;
    Engine::Color color;
};

// The recording: the game from its splash with the auto player, the save in
// memory, on a window of the program's size.
struct Recording {
    std::string script;
    std::optional<SeenCard> lifted;
    bool reachedMeta = false;
    // The first frame of the meta scene.
    int metaFrame = 0;
};

std::optional<SeenCard> LiftedCard(Engine::World& world) {
    for (const auto* card : world.FindObjectsOfType<Main::Scripts::GamePlay::Card>()) {
        if (!card->IsCardUp() || !card->renderer) continue;
        const auto point = world.System<Engine::Input>().ScreenPointOf(card->GetGameObject());
        if (!point) continue;
        return SeenCard{{point->x, kWindow.y - point->y}, card->renderer->GetMaterial().GetColor()};
    }
    return std::nullopt;
}

Recording Record(const std::filesystem::path& shots, const std::filesystem::path& remoteFile) {
    RecordedGame game(remoteFile, kWindow);
    Engine::World& world = game.World();
    Huedeck::Sim::AutoPlayer& player = game.Player();
    Engine::Input& input = game.Input();

    Recording recording;
    ScriptWriter script;
    std::optional<SeenCard> liftedLastFrame;
    int presses = 0;
    int metaFrames = 0;
    for (int frame = 1; frame < 60 * 600 && metaFrames < 90; ++frame) {
        world.Step(Engine::FixedStep);
        if (input.GetMouseButtonDown(0)) {
            const Vector2 at = input.MousePosition();
            // The first press starts level 1; the first one while a card is
            // up is the second card of the first swap.
            if (++presses == 1) script.At(frame - 1, "screenshot " + (shots / "level-start.png").string());
            if (!recording.lifted && liftedLastFrame) {
                script.At(frame - 1, "screenshot " + (shots / "lifted.png").string());
                recording.lifted = liftedLastFrame;
            }
            script.At(frame - 1, "tap " + std::to_string(at.x) + " " + std::to_string(kWindow.y - at.y), true);
        }
        liftedLastFrame = LiftedCard(world);
        if (world.ActiveScene().Name() == Huedeck::Scenes::kMeta) {
            if (!recording.reachedMeta) recording.metaFrame = frame;
            recording.reachedMeta = true;
            ++metaFrames;
            continue;
        }
        player.Tick();
    }
    // Half a second into the room, once its play button has popped in.
    script.At(std::max(script.Ready() + 1, recording.metaFrame + 30), "screenshot " + (shots / "meta.png").string());
    // In the room the tutorial points at the couch, every other item locked:
    // the two levels' stars buy its first upgrade with a tap on its label.
    script.At(script.Ready() + 30, "tap-object ItemLabel_6");
    script.At(script.Ready() + 150, "screenshot " + (shots / "room-upgraded.png").string());
    script.At(script.Ready(), "quit");
    recording.script = script.text;
    return recording;
}

// The integer the save holds for a key, read straight from its SQLite file.
std::optional<long long> SavedInteger(const std::filesystem::path& folder, const std::string& key) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(entry.path().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            continue;
        }
        sqlite3_stmt* query = nullptr;
        std::optional<long long> value;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        if (value) return value;
    }
    return std::nullopt;
}

TEST(ScriptedPlay, LevelsOneAndTwoPlayedByTappingCardsLeadToTheMetaScene) {
    const TestSupport::TempFolder folder;
    const auto remote = folder.path / "no-remote-config.json";
    Engine::Log::SetQuiet(true);
    const Recording recording = Record(folder.path, remote);
    Engine::Log::SetQuiet(false);
    ASSERT_TRUE(recording.reachedMeta) << "the headless run did not get past level 2";
    ASSERT_TRUE(recording.lifted);
    const auto scriptFile = folder.path / "play.txt";
    std::ofstream(scriptFile) << recording.script;

    const ProgramResult run = RunProgram("--offscreen --size 540x960 --script " + scriptFile.string() + " --data-dir " +
                                         (folder.path / "save").string() + " --remote-config " + remote.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedInteger(folder.path / "save", "CurrentLevel"), 3);
    // Three stars a level, two spent on the couch, which rose a level and ended the room's tutorial.
    EXPECT_EQ(SavedInteger(folder.path / "save", "PlayerStar"), 4);
    EXPECT_EQ(SavedInteger(folder.path / "save", "Item_6_Level_"), 1);
    EXPECT_EQ(SavedInteger(folder.path / "save", "IsRoomFTUE"), 0);

    for (const char* name : {"level-start.png", "lifted.png", "meta.png", "room-upgraded.png"}) {
        const Picture picture(folder.path / name);
        ASSERT_TRUE(picture.Loaded()) << name;
        EXPECT_GT(picture.DistinctColours(), 20u) << name << " looks blank";
    }
    EXPECT_GT(Picture(folder.path / "meta.png").DifferentPixels(Picture(folder.path / "room-upgraded.png")), 2000)
        << "the couch's new model, the room's colours back and the finger on the play button";
    if (const char* keep = std::getenv("HUEDECK_KEEP_PICTURES")) {
        for (const char* name : {"meta.png", "room-upgraded.png"}) {
            std::filesystem::copy_file(folder.path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    const Picture lifted(folder.path / "lifted.png");
    EXPECT_TRUE(LooksLike(lifted.Around(recording.lifted->window), recording.lifted->color));
}

// Where the tutorial's first finger shows its pointing hand, in window
// pixels, seen in a headless run of the same game at the moment the script
// below takes its screenshot: the splash, the tap to start, the tutorial's cue.
std::optional<Vector2> FingerHandInWindow(const std::filesystem::path& remoteFile, double tapAt, double shotAt) {
    RecordedGame game(remoteFile, kWindow);
    Engine::World& world = game.World();
    const int tapFrame = static_cast<int>(tapAt * 60.0);
    const int shotFrame = static_cast<int>(shotAt * 60.0);
    for (int frame = 1; frame <= shotFrame; ++frame) {
        world.Step(Engine::FixedStep);
        if (frame != tapFrame) continue;
        const Engine::GameObject* start = world.FindObject("FullscreenTapToStart");
        if (start == nullptr || !game.Input().TapObject(*start)) return std::nullopt;
    }
    const Engine::GameObject* finger = world.FindObject("Finger_lvl1First");
    const auto point = finger != nullptr ? game.Input().ScreenPointOf(*finger) : std::nullopt;
    const Engine::Canvas* canvas = finger != nullptr ? Engine::Canvas::Of(*finger) : nullptr;
    if (!point || canvas == nullptr) return std::nullopt;
    // 45 canvas units below the fingertip lies on the pointing finger at every size of its pulse.
    return Vector2{point->x, kWindow.y - (point->y - 45.0f * canvas->ScaleFactor())};
}

// A new player's first level, played as the tutorial asks: tap where the
// finger points, twice. The program finds the fingers on its own screen.
TEST(ScriptedPlay, TheFirstLevelIsPlayedByTappingWhereTheFingerPoints) {
    const TestSupport::TempFolder folder;
    const auto remote = folder.path / "no-remote-config.json";
    constexpr double kTapToStart = 6.0;
    constexpr double kShot = 9.0;
    Engine::Log::SetQuiet(true);
    const std::optional<Vector2> hand = FingerHandInWindow(remote, kTapToStart, kShot);
    Engine::Log::SetQuiet(false);
    ASSERT_TRUE(hand) << "the headless run shows no finger";

    const auto shot = folder.path / "finger.png";
    const auto scriptFile = folder.path / "tutorial.txt";
    std::ofstream(scriptFile) << "wait " << kTapToStart << "\ntap-object FullscreenTapToStart\nwait " << kShot - kTapToStart
                              << "\nscreenshot " << shot.string()
                              << "\ntap-object Finger_lvl1First\nwait 1\ntap-object Finger_lvl1Second\nwait 6\nquit\n";
    const ProgramResult run = RunProgram("--offscreen --size 540x960 --script " + scriptFile.string() + " --data-dir " +
                                         (folder.path / "save").string() + " --remote-config " + remote.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedInteger(folder.path / "save", "IsFTUE"), 0);
    EXPECT_EQ(SavedInteger(folder.path / "save", "IsRoomFTUE"), 1);
    EXPECT_EQ(SavedInteger(folder.path / "save", "CurrentLevel"), 2);

    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_TRUE(LooksLike(picture.Around(*hand), {1.0f, 0.97f, 0.92f, 1.0f}));
}

} // namespace
} // namespace App::Testing
