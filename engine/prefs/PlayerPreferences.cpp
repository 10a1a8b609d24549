/*
 * Chooses between the SQLite save in the resolved data folder and a store in memory, so the caller
 * never gets null. The folder is created before the save is opened, since SQLite creates a missing
 * file but not its folder.
 */
#include "engine/prefs/PlayerPreferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Engine {

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& file) {
    if (auto store = SqlitePreferenceStore::Open(file)) return store;
    return std::make_unique<MemoryPreferenceStore>();
}

std::unique_ptr<PreferenceStore> OpenPlayerPreferences(std::string_view dataDirectoryFlag) {
    const auto directory = DataDirectory::Resolve(dataDirectoryFlag);
    if (DataDirectory::Create(directory)) return OpenPreferenceStore(directory / SaveFileName);
    Log::Error("Progress is kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
}

} // namespace Engine
