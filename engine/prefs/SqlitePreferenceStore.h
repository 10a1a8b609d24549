#pragma once

#include "engine/core/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace Engine {

struct SaveConnection;
enum class SaveOpenFailure;

// The player's save on disk: a SQLite file in WAL mode holding the table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value), with kind 'int' or 'string',
// so a player or a tool can read it with the sqlite3 shell. Every write
// outside a transaction, and every transaction, is one committed SQLite
// transaction that survives the process being killed the moment the call
// returns.
//
// When the disk refuses a write (full, failing, locked elsewhere) the values
// stay in memory, so reads go on returning what the game last wrote; the
// log says once that progress is not being saved, every later write tries
// to save all of them again (together, so a transaction still lands whole),
// and the log says when saving works again. A save that can be read but not
// written (a read-only file or folder) is played from the same way.
//
// A row the game cannot use (a kind it does not know, a value of the wrong
// type or beyond 32 bits, or the other kind than the game reads) reads as
// the default with a warning, and is first copied, as it was, into the
// table prefs_unreadable, so that a later write of the key cannot lose what
// the player had.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens the save at `file`, creating it when absent. Only a file proven
    // unusable as a save (not a database, a failed integrity check, an
    // unusable prefs table) is moved aside, with a warning naming both paths,
    // and a fresh save takes its place; a full disk, an I/O error or a busy
    // lock never cause that. A save that can be read but not written is
    // opened for reading, with a warning that progress is not saved. Returns
    // nullptr, with an error in the engine log naming the file, when no save
    // can be opened there at all.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

    // Only Open can make the key, so only Open constructs a store.
    class OpenKey {
        friend class SqlitePreferenceStore;
        OpenKey() = default;
    };
    SqlitePreferenceStore(OpenKey, std::unique_ptr<SaveConnection> connection, std::filesystem::path file,
                          std::string readOnlyReason, bool mayReopen);
    // Tries a last time to save what could not be saved.
    ~SqlitePreferenceStore() override;

    // The save file this store writes to.
    [[nodiscard]] const std::filesystem::path& File() const noexcept { return file; }
    // True while every write has reached the file.
    [[nodiscard]] bool IsSaving() const noexcept { return unsaved.empty() && notSavingSince.empty(); }
    // Tries now to save the writes kept in memory; true when none are left.
    bool Flush();

protected:
    [[nodiscard]] std::optional<PreferenceValue> Load(const std::string& key) const override;
    [[nodiscard]] bool Contains(const std::string& key) const override;
    void Save(PreferenceWrites writes) override;
    void SaveOne(const std::string& key, PreferenceValue value) override;
    void SaveText(const std::string& key, const std::string& text) override;
    void ReportWrongKind(const std::string& key, const PreferenceValue& held) const override;

private:
    // The row of the key as the file holds it.
    [[nodiscard]] std::optional<PreferenceValue> LoadRow(const std::string& key) const;
    // Copies the key's row into prefs_unreadable (once) and warns.
    void KeepUnreadableRow(const std::string& key, const std::string& problem) const;
    [[nodiscard]] bool WriteAll();
    [[nodiscard]] bool WriteRow(const std::string& key, const PreferenceValue& value);
    [[nodiscard]] bool WriteRow(const std::string& key, std::int32_t number);
    [[nodiscard]] bool WriteRow(const std::string& key, std::string_view text);
    // Runs the upsert with its value bound; reports a failure.
    [[nodiscard]] bool StepUpsert(const std::string& key, sqlite3_stmt* upsert);
    [[nodiscard]] bool Reopen();
    void ReportNotSaving(const std::string& reason);
    void ReportSavingAgain();

    std::unique_ptr<SaveConnection> connection;
    std::filesystem::path file;
    // Written values that have not reached the file yet.
    PreferenceWrites unsaved;
    // Why saving stopped, empty while it works.
    std::string notSavingSince;
    // The file could be opened only for reading because of something that
    // may pass (a full disk); every write then tries to open it again.
    bool mayReopen;
    // The save could only be opened for reading, which the log said at once.
    bool openedForReading;
    mutable std::set<std::string, std::less<>> unreadableKeys;
};

} // namespace Engine
