/*
 * Keeps preferences as rows of an SQLite save, and holds in unsaved whatever the file has not yet
 * accepted. Open settles which connection the store gets: one that writes, possibly to a fresh
 * save after a damaged one was moved aside, or one that only reads. Reads look in unsaved before
 * the file. A write goes straight to its row when nothing is pending; otherwise it joins unsaved
 * and Flush tries the whole batch. notSavingSince holds the reason while saving is down, so an
 * outage is logged once when it starts and once when it ends.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SaveConnection.h"
#include "engine/prefs/SaveQuarantine.h"

#include <limits>
#include <string_view>

namespace Engine {

namespace {
// These tags are stored in the kind column and compared on reading, so changing one makes the
// existing rows of that kind unreadable.
constexpr std::string_view intKind = "int";
constexpr std::string_view stringKind = "string";

void ReportUnopenable(const std::filesystem::path& file, const std::string& reason) {
    Log::Error("Cannot open the save file " + file.string() + " (" + reason +
               "); progress is kept in memory for this run only");
}

// The text is fetched before its length, so that the byte count is that of the UTF-8 form. The
// view points into SQLite's memory and ends with the next step or reset of the statement.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The row's value when its kind and type agree and the value fits the
// game's types; otherwise what is wrong with it.
std::variant<PreferenceValue, std::string> RowValue(sqlite3_stmt* select) {
    // The type is checked before the text is fetched, because fetching may convert the cell. A
    // kind that is not text becomes an empty view, which matches neither tag.
    const std::string_view kind = sqlite3_column_type(select, 0) == SQLITE_TEXT ? ColumnText(select, 0) : "";
    const int type = sqlite3_column_type(select, 1);
    if (kind == intKind && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select, 1);
        // SQLite integers have 64 bits. 2147483648 is one past the upper limit and is refused
        // here; the cast would turn it into a negative number.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return PreferenceValue(static_cast<std::int32_t>(value));
        }
        return std::string("an integer beyond 32 bits");
    }
    if (kind == stringKind && type == SQLITE_TEXT) return PreferenceValue(std::string(ColumnText(select, 1)));
    return "a row of kind \"" + std::string(kind) + "\" whose value does not match it";
}

// Shows a stored value in a log line, cut short when long.
std::string Shown(const PreferenceValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    constexpr std::size_t longest = 60;
    const auto& text = std::get<std::string>(value);
    // The limit counts bytes: a text of 60 is shown whole, one of 61 as its first 60 and three
    // dots.
    return "\"" + (text.size() > longest ? text.substr(0, longest) + "..." : text) + "\"";
}

// Copies the key's row, as it is, into prefs_unreadable, where a later
// write of the key cannot reach it; an earlier copy is kept.
bool CopyRowAside(sqlite3* database, const std::string& key) {
    if (sqlite3_exec(database, "CREATE TABLE IF NOT EXISTS prefs_unreadable(key TEXT PRIMARY KEY, kind TEXT, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    // The copy is made inside SQL, so the value keeps its storage type whatever it is. A key
    // already copied is ignored and still ends in SQLITE_DONE, which counts as success.
    const int prepared = sqlite3_prepare_v2(database,
                                            "INSERT OR IGNORE INTO prefs_unreadable(key, kind, value) "
                                            "SELECT key, kind, value FROM prefs WHERE key = ?1",
                                            -1, &raw, nullptr);
    const Sqlite::Statement copy(raw);
    if (prepared != SQLITE_OK) return false;
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(raw) == SQLITE_DONE;
}
} // namespace

// Tries to open for writing, a second time if a damaged save was moved aside, and then only for
// reading. Null means that neither way worked, and the reason has been logged.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    auto attempt = TryOpenSave(file);
    if (attempt.failure == SaveOpenFailure::Damaged) {
        const auto quarantined = QuarantineSave(file);
        // An incomplete move ends here, because a -wal file left in place could be replayed into a
        // new save.
        if (quarantined.movedTo.empty()) {
            ReportUnopenable(file, attempt.reason + "; " + quarantined.failure);
            return nullptr;
        }
        Log::Warning("The save file " + file.string() + " could not be used (" + attempt.reason + "); it was moved to " +
                     quarantined.movedTo.string() + " and a new save was started");
        attempt = TryOpenSave(file);
    }
    if (attempt.failure == SaveOpenFailure::None) {
        // The empty reason tells the constructor that this connection can write.
        return std::make_unique<SqlitePreferenceStore>(OpenKey{}, std::move(attempt.connection), file, std::string(), false);
    }
    // The save is sound as far as anyone can tell; play on from it.
    auto reading = TryOpenSaveForReading(file);
    if (reading.failure != SaveOpenFailure::None) {
        // The reason logged is the one that prevented writing, not the one from the reading
        // attempt.
        ReportUnopenable(file, attempt.reason);
        return nullptr;
    }
    // A frozen reader saw the whole save (it is used only when the log is
    // merged), so writing through a later connection loses nothing either.
    const bool mayReopen = attempt.failure == SaveOpenFailure::Unavailable;
    // Only an Unavailable save is worth another try during the run; with any other failure Flush
    // never calls Reopen.
    return std::make_unique<SqlitePreferenceStore>(OpenKey{}, std::move(reading.connection), file, attempt.reason,
                                                   mayReopen);
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::unique_ptr<SaveConnection> connection,
                                             std::filesystem::path file, std::string readOnlyReason, bool mayReopen)
    : connection(std::move(connection)), file(std::move(file)), mayReopen(mayReopen),
      openedForReading(!readOnlyReason.empty()) {
    if (openedForReading) {
        // The member is named through this because the parameter of the same name has already been
        // moved from.
        Log::Warning("The save file " + this->file.string() + " can be read but not written (" + readOnlyReason +
                     "); the game plays on from the saved progress, but progress made now is not saved");
        // With the reason set from the start, a failed Flush does not announce the outage again,
        // and a Flush that succeeds after Reopen reports that saving is back.
        notSavingSince = readOnlyReason;
    }
}

// The last chance for values still pending. A failed Flush always leaves its reason in
// notSavingSince, which the message uses.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (unsaved.empty()) return;
    // A save opened only for reading was announced as such at the start.
    if (!Flush() && !openedForReading) {
        Log::Error("Progress of this run could not be saved to " + file.string() + " (" + notSavingSince + ")");
    }
}

std::optional<PreferenceValue> SqlitePreferenceStore::Load(const std::string& key) const {
    // A pending value is newer than the row in the file, so it must win.
    if (const auto found = unsaved.find(key); found != unsaved.end()) return found->second;
    return LoadRow(key);
}

std::optional<PreferenceValue> SqlitePreferenceStore::LoadRow(const std::string& key) const {
    // The result owns its text and outlives the inner block. The select is thus reset before
    // KeepUnreadableRow writes through the same connection.
    std::variant<PreferenceValue, std::string> row;
    {
        const Sqlite::StatementUse use(connection->select.get());
        sqlite3_bind_text(use.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int stepped = sqlite3_step(use.Get());
        if (stepped == SQLITE_DONE) return std::nullopt;
        if (stepped != SQLITE_ROW) {
            Log::Error("Cannot read \"" + key + "\" from the save: " + sqlite3_errmsg(connection->database.get()));
            return std::nullopt;
        }
        row = RowValue(use.Get());
    }
    if (auto* value = std::get_if<PreferenceValue>(&row)) return std::move(*value);
    KeepUnreadableRow(key, std::get<std::string>(row));
    return std::nullopt;
}

// Only presence counts: a row whose value Load would reject is still contained, while a read that
// fails counts as absent.
bool SqlitePreferenceStore::Contains(const std::string& key) const {
    if (unsaved.contains(key)) return true;
    const Sqlite::StatementUse use(connection->select.get());
    sqlite3_bind_text(use.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(use.Get()) == SQLITE_ROW;
}

// With two kinds, the one the game wanted is the one not held. A stored 3 gives "the integer 3,
// where the game reads a string".
void SqlitePreferenceStore::ReportWrongKind(const std::string& key, const PreferenceValue& held) const {
    const bool number = std::holds_alternative<std::int32_t>(held);
    KeepUnreadableRow(key, (number ? "the integer " : "the string ") + Shown(held) + ", where the game reads " +
                               (number ? "a string" : "an integer"));
}

void SqlitePreferenceStore::KeepUnreadableRow(const std::string& key, const std::string& problem) const {
    // The insert succeeds once per key, so repeated reads of a bad row neither copy it nor warn
    // again.
    if (!unreadableKeys.insert(key).second) return;
    const bool kept = connection->Writable() && CopyRowAside(connection->database.get(), key);
    Log::Warning("The saved \"" + key + "\" holds " + problem + "; it reads as its default, and " +
                 (kept ? "the row is kept as it was in the table prefs_unreadable" : "the row could not be copied aside"));
}

void SqlitePreferenceStore::Save(PreferenceWrites writes) {
    // A newer value replaces a pending one for the same key. The result of Flush can be ignored
    // because values it could not write stay in unsaved for the next attempt.
    for (auto& [key, value] : writes) unsaved.insert_or_assign(key, std::move(value));
    (void)Flush();
}

// The usual case, one write while saving works, goes straight to the file
// without the bookkeeping of unsaved values.
void SqlitePreferenceStore::SaveOne(const std::string& key, PreferenceValue value) {
    // The direct write needs unsaved to be empty; otherwise an older pending value of this key
    // would later overwrite the newer row. If the write is refused, the value joins unsaved and
    // Flush tries it again at once.
    if (unsaved.empty() && connection->Writable() && WriteRow(key, value)) return;
    unsaved.insert_or_assign(key, std::move(value));
    (void)Flush();
}

// As SaveOne, without copying the text while saving works.
void SqlitePreferenceStore::SaveText(const std::string& key, const std::string& text) {
    // The explicit view selects the text overload, which binds the caller's bytes without building
    // a PreferenceValue.
    if (unsaved.empty() && connection->Writable() && WriteRow(key, std::string_view(text))) return;
    unsaved.insert_or_assign(key, PreferenceValue(text));
    (void)Flush();
}

// True means that nothing is left pending, which includes having had nothing to write.
bool SqlitePreferenceStore::Flush() {
    if (unsaved.empty()) return true;
    if (!connection->Writable() && !(mayReopen && Reopen())) {
        if (notSavingSince.empty()) ReportNotSaving("the save file cannot be written");
        return false;
    }
    if (!WriteAll()) return false;
    // Cleared only after WriteAll has succeeded, so a failed batch stays complete and readable
    // through Load.
    unsaved.clear();
    ReportSavingAgain();
    return true;
}

// One write commits on its own; several are one transaction, so they land
// together or, should anything fail, not at all.
bool SqlitePreferenceStore::WriteAll() {
    sqlite3* database = connection->database.get();
    if (unsaved.size() == 1) return WriteRow(unsaved.begin()->first, unsaved.begin()->second);
    {
        const Sqlite::StatementUse begin(connection->begin.get());
        // A write lock held by another process shows here, after the busy timeout of one second
        // and before a row is touched.
        if (sqlite3_step(begin.Get()) != SQLITE_DONE) {
            ReportNotSaving(sqlite3_errmsg(database));
            return false;
        }
    }
    // If the second of three rows is refused, the loop stops, the rollback undoes the first, and
    // all three remain in unsaved.
    bool written = true;
    for (const auto& [key, value] : unsaved) {
        written = WriteRow(key, value);
        if (!written) break;
    }
    if (written) {
        const Sqlite::StatementUse commit(connection->commit.get());
        written = sqlite3_step(commit.Get()) == SQLITE_DONE;
        // The message is read before the rollback below can replace it.
        if (!written) ReportNotSaving(sqlite3_errmsg(database));
    }
    // A failed step may already have ended the transaction.
    if (!written && sqlite3_get_autocommit(database) == 0) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return written;
}

bool SqlitePreferenceStore::WriteRow(const std::string& key, const PreferenceValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return WriteRow(key, *number);
    return WriteRow(key, std::string_view(std::get<std::string>(value)));
}

bool SqlitePreferenceStore::WriteRow(const std::string& key, std::int32_t number) {
    const Sqlite::StatementUse use(connection->upsert.get());
    sqlite3_stmt* upsert = use.Get();
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. That holds because
    // key and kind outlive use, whose destructor clears the bindings.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, intKind.data(), static_cast<int>(intKind.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, number);
    return StepUpsert(key, upsert);
}

bool SqlitePreferenceStore::WriteRow(const std::string& key, std::string_view text) {
    const Sqlite::StatementUse use(connection->upsert.get());
    sqlite3_stmt* upsert = use.Get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, stringKind.data(), static_cast<int>(stringKind.size()), SQLITE_STATIC);
    // The length comes from the view, so the text needs no terminating zero.
    sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return StepUpsert(key, upsert);
}

// Runs while the caller's StatementUse is still alive, so the error message is read before the
// statement is reset.
bool SqlitePreferenceStore::StepUpsert(const std::string& key, sqlite3_stmt* upsert) {
    if (sqlite3_step(upsert) == SQLITE_DONE) return true;
    ReportNotSaving("cannot save \"" + key + "\": " + sqlite3_errmsg(connection->database.get()));
    return false;
}

// A save opened only for reading because the disk was in the way; once it
// lets the save open for writing, the store writes through that connection.
bool SqlitePreferenceStore::Reopen() {
    auto attempt = TryOpenSave(file);
    // Any failure, even Damaged, keeps the reading connection, so loads go on working and the save
    // is not moved aside in mid-run.
    if (attempt.failure != SaveOpenFailure::None) return false;
    connection = std::move(attempt.connection);
    return true;
}

void SqlitePreferenceStore::ReportNotSaving(const std::string& reason) {
    // The first reason stands for the whole outage; later failures stay silent until
    // ReportSavingAgain clears it.
    if (!notSavingSince.empty()) return;
    notSavingSince = reason;
    Log::Error("Progress is not being saved: " + file.string() + " refuses writes (" + reason +
               "); the game keeps playing from memory and saves again as soon as the disk allows");
}

// Only Flush needs to call this. After a reported failure either a value is pending or the
// connection cannot write, so the next write does not take the direct path.
void SqlitePreferenceStore::ReportSavingAgain() {
    if (notSavingSince.empty()) return;
    notSavingSince.clear();
    Log::Warning("Progress is being saved again to " + file.string());
}

} // namespace Engine
