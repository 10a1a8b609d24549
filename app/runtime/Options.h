#pragma once

#include "shell/ProgressionType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App {

// How the program was asked to run.
struct Options {
    // Draw into memory instead of a window (SDL's offscreen driver).
    bool offscreen = false;
    // Window size in pixels (the portrait phone shape by default).
    int width = 540;
    int height = 960;
    std::optional<std::string> script;
    // Saved when the run ends.
    std::optional<std::string> screenshot;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> remoteConfig;
    // The folder holding levels/ (default: the shipped content).
    std::optional<std::string> contentDirectory;
    std::optional<std::uint64_t> seed;
    // What the meta scene is built around for this run; the remote value
    // or the room progression without it.
    std::optional<ProgressionMap::ProgressionType> progression;
    float timeScale = 1.0f;
    // Stop after this many drawn frames.
    std::optional<std::int64_t> frames;
    // No sound for this run, whatever the save says.
    bool mute = false;
    // Write everything the game played to this WAV file at the end, mixed
    // at the sounds' game times (offscreen runs go faster than real time).
    std::optional<std::string> audioOut;
    // Print frame-time, start-up and memory figures at the end.
    bool stats = false;
    // Print the log's information lines too, not only warnings and errors.
    bool verbose = false;
    bool help = false;
};

// The text --help prints.
[[nodiscard]] std::string HelpText();

// Reads the arguments after the program name. Either the options or a
// one-line message naming the argument that is wrong.
[[nodiscard]] std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& arguments);

} // namespace App
