#pragma once

#include "engine/prefs/SqliteHandles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// An open save: the connection and the two statements every read and write
// reuses. Members end in reverse order, so the statements are finalised
// before the connection closes.
struct SaveConnection {
    Sqlite::Database database;
    Sqlite::Statement select; // ?1 = key; yields kind, value
    Sqlite::Statement upsert; // ?1 = key, ?2 = kind, ?3 = value
};

// Why a save could not be opened: the file itself is unusable (moving it
// aside and starting afresh helps), or the place is unavailable right now
// (missing or read-only folder, lock held elsewhere, disk trouble), where
// the file must be left alone.
enum class SaveOpenFailure { None, UnusableFile, Unavailable };

struct SaveOpenAttempt {
    std::unique_ptr<SaveConnection> connection; // set when failure is None
    SaveOpenFailure failure = SaveOpenFailure::None;
    std::string reason;
};

// One attempt at opening, checking and preparing the save at `file`.
[[nodiscard]] SaveOpenAttempt TryOpenSave(const std::filesystem::path& file);

} // namespace Engine
