#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Huedeck {

// How a run of the game is set up, from command-line style options.
struct GameOptions {
    // --data-dir DIR: where the save and the analytics file live; empty picks
    // the player's data folder.
    std::string dataDirectory;
    // --remote-config FILE: the remote configuration file; empty picks the
    // player's configuration folder.
    std::string remoteConfigFile;
    // --content-dir DIR: the folder holding levels/; empty finds the shipped content.
    std::string contentDirectory;
    // --seed N: the world's random numbers.
    std::uint64_t seed = 1;
    // --memory-save: keep the save in memory and send analytics nowhere on
    // disk, so a run leaves no trace (tests and simulations).
    bool memorySave = false;
};

// The options, or the reason they cannot be read (an unknown option, a
// missing value, a seed that is not a whole number).
[[nodiscard]] std::variant<GameOptions, std::string> ParseGameOptions(std::span<const std::string_view> arguments);

} // namespace Huedeck
