#pragma once

#include "engine/core/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

// The name of the save file inside the data folder.
inline constexpr std::string_view SaveFileName = "save.db";

// The SQLite store at `file`, or, when no usable save can be opened there
// (the error is in the engine log), a store in memory so the game still runs.
[[nodiscard]] std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& file);

// The store the game saves the player's progress in: save.db inside the
// data folder that DataDirectory::Resolve picks for the data-folder flag
// value (empty when the command line gave none), the folder created when
// missing; a store in memory when that folder or file cannot be used.
[[nodiscard]] std::unique_ptr<PreferenceStore> OpenPlayerPreferences(std::string_view dataDirectoryFlag = {});

} // namespace Engine
