#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What becomes of the adverts a headless run shows, in place of a player:
// every video is watched to the end, closed early, fails to play, or no
// advert ever loads.
enum class AdOutcome { Finish, Skip, Fail, Unavailable };

// The player a headless run puts in front of the desktop ad network.
struct AdPolicy {
    AdOutcome outcome = AdOutcome::Finish;
    // Seconds of real time a shown advert stays before the outcome.
    float delaySeconds = 0.0f;
};

// "finish", "skip", "fail" or "unavailable"; nothing for any other text.
[[nodiscard]] std::optional<AdOutcome> ParseAdOutcome(std::string_view name);

// The desktop ad network's timings, in seconds of real time.
struct DesktopAdSettings {
    // From Init to the Initialized notification.
    float initSeconds = 0.5f;
    // Until a rewarded video is available, after start-up and after each video.
    float videoLoadSeconds = 3.0f;
    // Until an interstitial is ready, after start-up and after each interstitial.
    float interstitialLoadSeconds = 3.0f;
    // From LoadBanner to the AdLoaded notification.
    float bannerLoadSeconds = 1.0f;
    // Length of a rewarded video.
    float videoSeconds = 15.0f;

    // The timings of the ad configuration file (keys as the field names).
    // A timing the file leaves out keeps its default; one that is not a
    // number of seconds from 0 up keeps it too, with a warning naming it.
    [[nodiscard]] static DesktopAdSettings FromFile(const std::filesystem::path& configFile);
};

// The ad configuration file of the shipped content: content/ads/ad_network.json
// under the given content folder.
[[nodiscard]] std::filesystem::path AdConfigFile(const std::filesystem::path& contentDirectory);

// The ad service's application key, first match wins: the command-line
// flag value, the HUEDECK_AD_APP_KEY environment variable, the "appKey"
// string of the ad configuration file. Empty, with a warning, when none
// gives one; a key that is not nine hexadecimal digits is returned as it
// is, with a warning, since only the ad service can judge it.
[[nodiscard]] std::string ResolveAdAppKey(std::string_view flagValue, const std::filesystem::path& configFile);

// Nine hexadecimal digits, the shape of the ad service's application keys.
[[nodiscard]] bool IsWellFormedAdAppKey(std::string_view key);

} // namespace Engine
