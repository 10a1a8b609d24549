#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Screen.h"
#include "scenes/HuedeckGame.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace App::Testing {

// The game a test records a script from: from its splash, with the auto
// player tapping by hints, the save in memory, the remote configuration
// read from `remoteFile`, on a screen of the program's window size. Each
// recording is a launch of its own: the game owns its run's state.
class RecordedGame {
public:
    RecordedGame(const std::filesystem::path& remoteFile, Engine::Vector2 window)
        : game(Options(remoteFile)), player(game.World(), Huedeck::Sim::MoveStrategy::Hint, 3) {
        game.Start();
        game.World().System<Engine::Screen>().SetSize(window);
    }

    [[nodiscard]] Engine::World& World() { return game.World(); }
    [[nodiscard]] Engine::Input& Input() { return game.World().System<Engine::Input>(); }
    [[nodiscard]] Huedeck::Sim::AutoPlayer& Player() { return player; }

private:
    static Huedeck::GameOptions Options(const std::filesystem::path& remoteFile) {
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.remoteConfigFile = remoteFile.string();
        return options;
    }

    Huedeck::HuedeckGame game;
    Huedeck::Sim::AutoPlayer player;
};

// Frames a scripted tap takes: its press and its release.
inline constexpr int kTapFrames = 2;

// Writes a script whose steps fall in the frames a headless recording
// chose: the program runs a step after the frame it is due, a wait of n
// frames lets n frames pass, and a tap lets its press and release pass
// before the next step.
class ScriptWriter {
public:
    void At(int afterFrame, const std::string& step, bool isTap = false) {
        if (afterFrame > ready) {
            char wait[64];
            std::snprintf(wait, sizeof wait, "wait %.9f\n", (afterFrame - ready) / 60.0);
            text += wait;
            ready = afterFrame;
        }
        text += step + "\n";
        if (isTap) ready += kTapFrames;
    }
    [[nodiscard]] int Ready() const noexcept { return ready; }
    std::string text;

private:
    // The first frame after which the program looks at its script.
    int ready = 1;
};

} // namespace App::Testing
