#pragma once

#include "engine/core/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3_stmt;

namespace Engine {

struct SaveConnection;

// The player's save on disk: a SQLite file in WAL mode holding one table,
// prefs(key TEXT PRIMARY KEY, kind TEXT, value), with kind 'int' or 'string',
// so a player or a tool can read it with the sqlite3 shell. Every Set is its
// own committed transaction and survives the process being killed the moment
// the call returns.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens the save at `file`, creating it when absent. A file that is not a
    // usable save (not a database, unreadable, an unusable prefs table, a
    // failed integrity check) is moved aside with a warning naming both paths
    // and a fresh save takes its place. Returns nullptr, with an error in the
    // engine log naming the file, when no usable save can be opened there.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

    // Only Open can make the key, so only Open constructs a store.
    class OpenKey {
        friend class SqlitePreferenceStore;
        OpenKey() = default;
    };
    SqlitePreferenceStore(OpenKey, std::unique_ptr<SaveConnection> connection, std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    [[nodiscard]] bool HasKey(const std::string& key) const override;

    // The save file this store writes to.
    [[nodiscard]] const std::filesystem::path& File() const noexcept { return file; }

private:
    void Write(sqlite3_stmt* upsert, const std::string& key, std::string_view kind);

    std::unique_ptr<SaveConnection> connection;
    std::filesystem::path file;
};

} // namespace Engine
