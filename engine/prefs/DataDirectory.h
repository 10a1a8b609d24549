#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The folder where the game keeps the files that outlive a run: the save,
// analytics logs and anything else written for the player.
class DataDirectory {
public:
    // The folder to use, first match wins: the command-line flag value when
    // one was given, HUEDECK_DATA_DIR, $XDG_DATA_HOME/huedeck, then
    // ~/.local/share/huedeck. Empty variables count as unset, and a relative
    // XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
    [[nodiscard]] static std::filesystem::path Resolve(std::string_view flagValue = {});

    // Creates the folder and its parents when missing. Returns false, with an
    // error in the engine log naming the folder, when it cannot be created.
    [[nodiscard]] static bool Create(const std::filesystem::path& directory);
};

} // namespace Engine
