/*
 * Reads the ad network's waiting times and its app key, both of which may sit in one JSON file.
 * ReadConfig turns a missing or unusable file into an empty object, so the look-ups after it
 * simply find nothing and the defaults stay. The app key is taken from the first source that has
 * one: command line, environment, then file. A malformed key is warned about but still used.
 */
#include "engine/services/DesktopAdSettings.h"

#include "engine/core/Log.h"
#include "engine/services/JsonObjectText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace Engine {

namespace {
constexpr std::size_t appKeyLength = 9;

// The file's object; an empty one when it is absent, unreadable or not an object.
nlohmann::json ReadConfig(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file is normal and passes without a warning; only a file with the wrong content is
    // reported.
    if (!in.is_open()) return nlohmann::json::object();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    JsonObjectText parsed = ParseJsonObject(text);
    if (parsed.object) return std::move(*parsed.object);
    Log::Warning("The ad configuration file " + file.string() + " does not hold a JSON object" +
                 parsed.InParentheses() + "; using defaults");
    return nlohmann::json::object();
}

void ReadSeconds(const nlohmann::json& values, const char* key, float& target) {
    const auto found = values.find(key);
    // A key left out keeps its default silently; only a value that is present but unusable gets a
    // warning.
    if (found == values.end()) return;
    // A float cannot hold every JSON number; converting one beyond its range is undefined.
    const auto inRange = [](double seconds) { return seconds >= 0.0 && seconds <= std::numeric_limits<float>::max(); };
    // The type is tested first because get<double> throws on a value that is not a number. The
    // range is then tested as a double, before narrowing: 0 and 2.5 pass, while -1 and 1e39 keep
    // the default.
    if (!found->is_number() || !inRange(found->get<double>())) {
        Log::Warning(std::string("Ad configuration \"") + key + "\" is not a number of seconds; keeping " +
                     std::to_string(target));
        return;
    }
    target = found->get<float>();
}

std::string KeyFromFile(const std::filesystem::path& file) {
    const nlohmann::json values = ReadConfig(file);
    const auto found = values.find("appKey");
    // An "appKey" of another type, such as a bare number, counts as no key at all.
    if (found == values.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

std::string Checked(std::string key, std::string_view source) {
    if (!IsWellFormedAdAppKey(key)) {
        Log::Warning("The ad app key from " + std::string(source) + " is not nine hexadecimal digits: \"" + key + "\"");
    }
    // The key is returned unchanged even after the warning, so a bad key does not make
    // ResolveAdAppKey try the next source.
    return key;
}
} // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, AdOutcome>, 4> names{{
        {"finish", AdOutcome::Finish},
        {"skip", AdOutcome::Skip},
        {"fail", AdOutcome::Fail},
        {"unavailable", AdOutcome::Unavailable},
    }};
    // The match is exact, including case: "skip" is found, "Skip" gives nullopt.
    for (const auto& [text, outcome] : names) {
        if (text == name) return outcome;
    }
    return std::nullopt;
}

DesktopAdSettings DesktopAdSettings::FromFile(const std::filesystem::path& configFile) {
    const nlohmann::json values = ReadConfig(configFile);
    DesktopAdSettings settings;
    // Each value is read on its own, so one bad entry leaves the others in force.
    ReadSeconds(values, "initSeconds", settings.initSeconds);
    ReadSeconds(values, "videoLoadSeconds", settings.videoLoadSeconds);
    ReadSeconds(values, "interstitialLoadSeconds", settings.interstitialLoadSeconds);
    ReadSeconds(values, "bannerLoadSeconds", settings.bannerLoadSeconds);
    ReadSeconds(values, "videoSeconds", settings.videoSeconds);
    return settings;
}

std::filesystem::path AdConfigFile(const std::filesystem::path& contentDirectory) {
    return contentDirectory / "ads" / "ad_network.json";
}

std::string ResolveAdAppKey(std::string_view flagValue, const std::filesystem::path& configFile) {
    // An empty flag counts as not given, and so does an environment variable that is set but
    // empty.
    if (!flagValue.empty()) return Checked(std::string(flagValue), "the command line");
    if (const char* variable = std::getenv("HUEDECK_AD_APP_KEY"); variable != nullptr && *variable != '\0') {
        return Checked(variable, "HUEDECK_AD_APP_KEY");
    }
    std::string fromFile = KeyFromFile(configFile);
    // Empty covers a missing file, a missing or non-text "appKey" and an empty one alike.
    if (fromFile.empty()) {
        Log::Warning("No ad app key: give --ad-app-key, HUEDECK_AD_APP_KEY or \"appKey\" in " + configFile.string());
        return {};
    }
    return Checked(std::move(fromFile), configFile.string());
}

bool IsWellFormedAdAppKey(std::string_view key) {
    // The length is settled first, then every character. "12ab34CD5" passes, upper and lower case
    // mixed; "0x12ab34c" also has nine characters but fails at the x.
    if (key.size() != appKeyLength) return false;
    for (const char c : key) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !letter) return false;
    }
    return true;
}

} // namespace Engine
