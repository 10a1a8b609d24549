#pragma once

#include "engine/prefs/SqliteHandles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// An open save: the connection and the statements every read and write
// reuses (a connection that may only read has no write statements).
// Members end in reverse order, so the statements are finalised before the
// connection closes.
struct SaveConnection {
    Sqlite::Database database;
    Sqlite::Statement select; // ?1 = key; yields kind, value
    Sqlite::Statement upsert; // ?1 = key, ?2 = kind, ?3 = value
    Sqlite::Statement begin;
    Sqlite::Statement commit;
    // The connection reads the file as it stood at opening and must never
    // write it (SQLite's immutable mode, for a file it could not otherwise read).
    bool frozen = false;

    [[nodiscard]] bool Writable() const noexcept { return upsert != nullptr; }
};

// Why a save could not be opened:
// - Damaged: the file is proven unusable as a save (not a database, a
//   failed integrity check, a table that cannot hold the save); moving it
//   aside and starting afresh is the only way on.
// - ReadOnly: the file or its folder may not be written (permissions, a
//   read-only file system); that lasts for the run.
// - Unavailable: the disk or a lock is in the way right now (a full disk,
//   an I/O error, another process holding the save); that may pass.
// Only Damaged is proof against the file: it is the one failure that
// justifies moving the player's save aside.
enum class SaveOpenFailure { None, Damaged, ReadOnly, Unavailable };

struct SaveOpenAttempt {
    std::unique_ptr<SaveConnection> connection; // set when failure is None
    SaveOpenFailure failure = SaveOpenFailure::None;
    std::string reason;
};

// One attempt at opening, checking and preparing the save at `file` for
// reading and writing, creating it when absent.
[[nodiscard]] SaveOpenAttempt TryOpenSave(const std::filesystem::path& file);

// One attempt at opening the existing save at `file` only to read it:
// frozen as the file holds it when its write-ahead log is merged (so
// nothing written is missed) and the file is read-only or SQLite cannot
// share it (no -shm index on a full disk or in a read-only folder);
// otherwise shared with other connections.
[[nodiscard]] SaveOpenAttempt TryOpenSaveForReading(const std::filesystem::path& file);

} // namespace Engine
