#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SaveConnection.h"
#include "engine/prefs/SaveQuarantine.h"

#include <limits>
#include <string_view>

namespace Engine {

namespace {
constexpr std::string_view intKind = "int";
constexpr std::string_view stringKind = "string";

void ReportUnopenable(const std::filesystem::path& file, const std::string& reason) {
    Log::Error("Cannot open the save file " + file.string() + " (" + reason +
               "); progress is kept in memory for this run only");
}

// Binds the key and steps the select; true when the key has a row.
bool FindRow(sqlite3* database, sqlite3_stmt* select, const std::string& key) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int stepped = sqlite3_step(select);
    if (stepped == SQLITE_ROW) return true;
    if (stepped != SQLITE_DONE) Log::Error("Cannot read \"" + key + "\" from the save: " + sqlite3_errmsg(database));
    return false;
}

bool RowHasKind(sqlite3_stmt* select, std::string_view kind, int valueType) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    return text != nullptr && kind == text && sqlite3_column_type(select, 1) == valueType;
}

std::string_view ColumnText(sqlite3_stmt* select, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(select, column))};
}
} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    auto attempt = TryOpenSave(file);
    if (attempt.failure == SaveOpenFailure::UnusableFile) {
        attempt.connection.reset();
        const auto quarantined = QuarantineSave(file);
        if (quarantined.movedTo.empty()) {
            ReportUnopenable(file, attempt.reason + "; " + quarantined.failure);
            return nullptr;
        }
        Log::Warning("The save file " + file.string() + " could not be used (" + attempt.reason + "); it was moved to " +
                     quarantined.movedTo.string() + " and a new save was started");
        attempt = TryOpenSave(file);
    }
    if (attempt.failure != SaveOpenFailure::None) {
        ReportUnopenable(file, attempt.reason);
        return nullptr;
    }
    return std::make_unique<SqlitePreferenceStore>(OpenKey{}, std::move(attempt.connection), file);
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::unique_ptr<SaveConnection> connection,
                                             std::filesystem::path file)
    : connection(std::move(connection)), file(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::int32_t SqlitePreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const Sqlite::StatementUse use(connection->select.get());
    if (!FindRow(connection->database.get(), use.Get(), key)) return defaultValue;
    if (!RowHasKind(use.Get(), intKind, SQLITE_INTEGER)) return defaultValue;
    // A hand-edited save may hold a number beyond 32 bits; it is as wrong
    // as a string would be.
    const sqlite3_int64 value = sqlite3_column_int64(use.Get(), 1);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Sqlite::StatementUse use(connection->select.get());
    if (!FindRow(connection->database.get(), use.Get(), key)) return defaultValue;
    if (!RowHasKind(use.Get(), stringKind, SQLITE_TEXT)) return defaultValue;
    return std::string(ColumnText(use.Get(), 1));
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    const Sqlite::StatementUse use(connection->select.get());
    return FindRow(connection->database.get(), use.Get(), key);
}

void SqlitePreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    const Sqlite::StatementUse use(connection->upsert.get());
    sqlite3_bind_int(use.Get(), 3, value);
    Write(use.Get(), key, intKind);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    const Sqlite::StatementUse use(connection->upsert.get());
    sqlite3_bind_text(use.Get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Write(use.Get(), key, stringKind);
}

// Outside a transaction the statement commits on its own, so the write is
// in the -wal file when this returns.
void SqlitePreferenceStore::Write(sqlite3_stmt* upsert, const std::string& key, std::string_view kind) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) == SQLITE_DONE) return;
    Log::Error("Cannot save \"" + key + "\" to " + file.string() + ": " + sqlite3_errmsg(connection->database.get()));
}

} // namespace Engine
