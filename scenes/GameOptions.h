#pragma once

#include "engine/services/DesktopAdSettings.h"
#include "shell/ProgressionType.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Huedeck {

// What --ads does to the stored ad switches ("IsAdsEnable", "IsDebugAdsEnable").
enum class AdSwitches { Keep, On, Test, Off };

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
    // --ad-app-key KEY: the ad service's application key; empty takes
    // HUEDECK_AD_APP_KEY, then the "appKey" of content/ads/ad_network.json.
    std::string adAppKey;
    // --ads MODE: finish, skip, fail or unavailable switch adverts on and
    // let the headless player meet every advert that way; test switches the
    // ad test mode on (rewards at once, no adverts); off switches adverts
    // off (no banner, no interstitial; rewarded videos still play). Without
    // it the stored switches stay as they are.
    AdSwitches adSwitches = AdSwitches::Keep;
    std::optional<Engine::AdOutcome> adOutcome;
    // --ad-delay SECONDS: how long the headless player leaves an advert up.
    float adDelaySeconds = 1.0f;
    // --progression adventure|room: what the meta scene is built around for
    // this run, over the remote value; without it the remote value or the room.
    std::optional<ProgressionMap::ProgressionType> progression;
    // Nobody watches the screen (the simulator): adverts end by themselves,
    // as --ads says or else watched to the end, and real time runs with the
    // frame clock.
    bool headless = false;
};

// The options, or the reason they cannot be read (an unknown option, a
// missing value, a seed that is not a whole number, an unknown ad mode or
// progression).
[[nodiscard]] std::variant<GameOptions, std::string> ParseGameOptions(std::span<const std::string_view> arguments);

} // namespace Huedeck
