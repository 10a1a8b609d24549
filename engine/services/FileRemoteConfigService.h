#pragma once

#include "engine/services/JsonRemoteConfigService.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// Remote configuration read from a local JSON file holding one object of
// remote keys to values, so a desktop run can be tuned without a network.
// An absent file means no values; a file that is not a JSON object is
// reported with a warning naming it and also means no values.
class FileRemoteConfigService final : public JsonRemoteConfigService {
public:
    explicit FileRemoteConfigService(std::filesystem::path file) : path(std::move(file)) {}

    // The file to read, first match wins: the command-line flag value when
    // one was given, $XDG_CONFIG_HOME/huedeck/remote_config.json (when that
    // variable holds an absolute path), then ~/.config/huedeck/remote_config.json.
    [[nodiscard]] static std::filesystem::path ResolvePath(std::string_view flagValue = {});

    // Reads the file and raises Loaded before returning, whatever the file held.
    void Fetch() override;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path; }

    // The values in a remote config file's text: its object, or, with a
    // warning naming the source, an empty object when the text is not one.
    [[nodiscard]] static nlohmann::json ValuesFromText(std::string_view text, const std::filesystem::path& source);

private:
    // The file's object, or an empty object when it is absent or malformed.
    [[nodiscard]] nlohmann::json ReadValues() const;

    std::filesystem::path path;
};

} // namespace Engine
