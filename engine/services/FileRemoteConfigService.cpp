/*
 * Locates a local JSON file of tunables and loads it. ResolvePath picks the location; Fetch reads
 * the file at the stored path through ReadValues, which passes its text to ValuesFromText, and
 * hands the resulting object to the base class's Deliver. An absent, unreadable or malformed file
 * becomes an empty object, so Deliver still runs and Loaded is still raised.
 */
#include "engine/services/FileRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/services/JsonObjectText.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Engine {

namespace {
constexpr std::string_view fileName = "remote_config.json";
constexpr std::string_view gameFolder = "huedeck";

// An unset variable gives an empty path, which is not absolute, so ResolvePath passes over an
// unset XDG_CONFIG_HOME.
std::filesystem::path Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}
} // namespace

std::filesystem::path FileRemoteConfigService::ResolvePath(std::string_view flagValue) {
    if (!flagValue.empty()) return flagValue;
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base-directory rules ask.
    if (const auto xdg = Variable("XDG_CONFIG_HOME"); xdg.is_absolute()) return xdg / gameFolder / fileName;
    return Variable("HOME") / ".config" / gameFolder / fileName;
}

void FileRemoteConfigService::Fetch() { Deliver(ReadValues()); }

nlohmann::json FileRemoteConfigService::ReadValues() const {
    std::error_code error;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as absent.
    if (!std::filesystem::exists(path, error)) {
        Log::Info("No remote config file at " + path.string() + "; every tunable keeps its default");
        return nlohmann::json::object();
    }
    std::ifstream file(path, std::ios::binary);
    // On Linux a stream can open a directory, so is_open alone would not catch one.
    if (std::filesystem::is_directory(path, error) || !file.is_open()) {
        Log::Warning("Cannot read the remote config file " + path.string() + "; using every fallback");
        return nlohmann::json::object();
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ValuesFromText(text, path);
}

nlohmann::json FileRemoteConfigService::ValuesFromText(std::string_view text, const std::filesystem::path& source) {
    JsonObjectText parsed = ParseJsonObject(text);
    if (parsed.object) return std::move(*parsed.object);
    // No object and no error means valid JSON of another type, such as [1, 2].
    if (!parsed.parseError.empty()) {
        Log::Warning("The remote config file " + source.string() + " is not valid JSON" + parsed.InParentheses() +
                     "; using every fallback");
    } else {
        Log::Warning("The remote config file " + source.string() +
                     " does not hold a JSON object of keys to values; using every fallback");
    }
    return nlohmann::json::object();
}

} // namespace Engine
