#include "engine/prefs/SaveConnection.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {
// Long enough to wait out a sqlite3 shell reading the save, short enough
// not to freeze the game when another process keeps a write lock.
constexpr int busyTimeoutMilliseconds = 1000;

constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)";
constexpr const char* selectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* upsertSql = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// IMMEDIATE takes the write lock at once, so a batch of writes never starts
// and then finds another writer in its way halfway.
constexpr const char* beginSql = "BEGIN IMMEDIATE";
constexpr const char* commitSql = "COMMIT";

// Durability. In WAL mode a commit is complete once its frames have been
// handed to the kernel with write(); the kernel keeps them when this process
// is killed the next instant, so a SIGKILL never loses a write that returned.
// synchronous=NORMAL skips the fsync of every commit, which only matters on
// power loss or a kernel crash; even then SQLite keeps the file consistent
// and at most the last few commits roll back. FULL would add an fsync to
// every Set, milliseconds on phone flash, on the main thread mid-frame, for
// protection the game does not need. Without WAL (a file system that cannot
// share memory maps) NORMAL could corrupt the file on power loss, so FULL.
const char* SynchronousPragma(const std::string& journalMode) {
    return journalMode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
}

// Whether a step reads the save's own content (its schema and table),
// where a plain SQL error means the file holds something that is no save;
// elsewhere such an error says nothing about the file.
enum class Step { Surroundings, Content };

// What a failed step proves. Only the content's own faults prove the save
// damaged; a full disk, an I/O error or a lock held elsewhere never do,
// since the same file opens fine once they pass.
SaveOpenFailure Classify(int code, Step step) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return SaveOpenFailure::Damaged;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA: return step == Step::Content ? SaveOpenFailure::Damaged : SaveOpenFailure::Unavailable;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return SaveOpenFailure::ReadOnly;
    default: return SaveOpenFailure::Unavailable;
    }
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool IsReadOnlyFile(const std::filesystem::path& file) { return access(file.c_str(), W_OK) != 0; }

// The -wal file holds commits not yet copied into the save; a frozen
// reader would not see them.
bool HasUnmergedCommits(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file.string() + "-wal", error);
    return !error && size > 0;
}

// A failed step with SQLite's message, taken before a later call clears it.
struct Outcome {
    int code = SQLITE_OK;
    std::string message;
};

Outcome Checked(sqlite3* database, int code) {
    if (code == SQLITE_OK) return {};
    return {code, database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code)};
}

SaveOpenAttempt Failure(const Outcome& outcome, Step step, const std::string& what) {
    return {nullptr, Classify(outcome.code, step), what + ": " + outcome.message};
}

Outcome Execute(sqlite3* database, const char* sql) {
    return Checked(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

// Runs a statement that yields one text cell, such as a pragma.
Outcome QueryText(sqlite3* database, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    const Sqlite::Statement statement(raw);
    if (prepared != SQLITE_OK) return Checked(database, prepared);
    const int stepped = sqlite3_step(raw);
    if (stepped == SQLITE_DONE) return {SQLITE_ERROR, "no result"};
    if (stepped != SQLITE_ROW) return Checked(database, stepped);
    const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    text = cell != nullptr ? cell : "";
    return {};
}

Outcome Prepare(sqlite3* database, const char* sql, Sqlite::Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return Checked(database, prepared);
}

// A table can look right and still refuse every write (a NOT NULL column
// or a trigger added by hand); one write rolled back catches that now
// instead of failing every Set for the rest of the run.
Outcome ProbeWrite(sqlite3* database, sqlite3_stmt* upsert) {
    if (auto began = Execute(database, "SAVEPOINT probe"); began.code != SQLITE_OK) return began;
    Outcome written;
    {
        const Sqlite::StatementUse use(upsert);
        sqlite3_bind_text(upsert, 1, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, 0);
        const int stepped = sqlite3_step(upsert);
        if (stepped != SQLITE_DONE) written = Checked(database, stepped);
    }
    Execute(database, "ROLLBACK TO probe");
    Execute(database, "RELEASE probe");
    return written;
}

// The integrity report lists every damaged page; the first few problems
// on one line are enough for the log.
std::string Summary(std::string report) {
    constexpr std::size_t longest = 200;
    std::replace(report.begin(), report.end(), '\n', ' ');
    if (report.size() > longest) report = report.substr(0, longest) + "...";
    return report;
}

// Runs the integrity check on an open connection: nothing when the save is
// sound, else why not.
std::optional<SaveOpenAttempt> CheckIntegrity(sqlite3* database) {
    std::string integrity;
    if (const auto checked = QueryText(database, "PRAGMA quick_check", integrity); checked.code != SQLITE_OK) {
        return Failure(checked, Step::Surroundings, "cannot check integrity");
    }
    if (integrity != "ok") {
        return SaveOpenAttempt{nullptr, SaveOpenFailure::Damaged, "integrity check failed: " + Summary(integrity)};
    }
    return std::nullopt;
}

// Checks an existing save without writing to it. A read-write connection
// would checkpoint into a damaged file or drop a -wal it cannot read, and
// the player's data must reach the moved-aside copy as it was.
SaveOpenAttempt Inspect(const std::filesystem::path& file) {
    if (!IsRegularFile(file)) return {nullptr, SaveOpenFailure::Damaged, "it is not a file"};
    if (access(file.c_str(), R_OK) != 0) return {nullptr, SaveOpenFailure::Unavailable, "the file may not be read"};
    // A shared reader would create the -wal and -shm files with the save's
    // own read-only mode, and those would then refuse writes even after
    // the save is writable again; the reading path checks it frozen instead.
    if (IsReadOnlyFile(file)) return {nullptr, SaveOpenFailure::ReadOnly, "the file is read-only"};
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const Sqlite::Database database(raw);
    if (opened != SQLITE_OK) return Failure(Checked(raw, opened), Step::Surroundings, "cannot open");
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    if (auto unsound = CheckIntegrity(raw)) return std::move(*unsound);
    return {};
}

SaveOpenAttempt OpenForWriting(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto connection = std::make_unique<SaveConnection>();
    connection->database.reset(raw);
    if (opened != SQLITE_OK) return Failure(Checked(raw, opened), Step::Surroundings, "cannot open");
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, SaveOpenFailure::ReadOnly, "the file is read-only"};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);

    std::string journalMode;
    if (const auto switched = QueryText(raw, "PRAGMA journal_mode=WAL", journalMode); switched.code != SQLITE_OK) {
        return Failure(switched, Step::Surroundings, "cannot switch to WAL");
    }
    if (const auto synced = Execute(raw, SynchronousPragma(journalMode)); synced.code != SQLITE_OK) {
        return Failure(synced, Step::Surroundings, "cannot set synchronous");
    }
    if (const auto created = Execute(raw, createTableSql); created.code != SQLITE_OK) {
        return Failure(created, Step::Content, "cannot create the prefs table");
    }
    for (auto [statement, sql] : {std::pair{&connection->select, selectSql}, std::pair{&connection->upsert, upsertSql},
                                  std::pair{&connection->begin, beginSql}, std::pair{&connection->commit, commitSql}}) {
        if (const auto prepared = Prepare(raw, sql, *statement); prepared.code != SQLITE_OK) {
            return Failure(prepared, Step::Content, "unusable prefs table");
        }
    }
    if (const auto probed = ProbeWrite(raw, connection->upsert.get()); probed.code != SQLITE_OK) {
        return Failure(probed, Step::Content, "the prefs table refuses writes");
    }
    return {std::move(connection), SaveOpenFailure::None, {}};
}

// The save's path as an SQLite URI, for the options only a URI can carry.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += escaped;
    }
    return uri;
}

// A read-only connection to the save that has read it once, so a failure
// to reach the file shows here and not at the game's first read.
SaveOpenAttempt OpenReader(const std::string& name, int flags, bool frozen) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    auto connection = std::make_unique<SaveConnection>();
    connection->database.reset(raw);
    connection->frozen = frozen;
    if (opened != SQLITE_OK) return Failure(Checked(raw, opened), Step::Surroundings, "cannot open to read");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    if (auto unsound = CheckIntegrity(raw)) return std::move(*unsound);
    if (const auto prepared = Prepare(raw, selectSql, connection->select); prepared.code != SQLITE_OK) {
        return Failure(prepared, Step::Content, "unusable prefs table");
    }
    return {std::move(connection), SaveOpenFailure::None, {}};
}
} // namespace

SaveOpenAttempt TryOpenSave(const std::filesystem::path& file) {
    if (Exists(file)) {
        if (auto inspected = Inspect(file); inspected.failure != SaveOpenFailure::None) return inspected;
    }
    return OpenForWriting(file);
}

SaveOpenAttempt TryOpenSaveForReading(const std::filesystem::path& file) {
    if (!IsRegularFile(file)) return {nullptr, SaveOpenFailure::Unavailable, "there is no save file to read"};
    // A save whose log is merged can be read frozen, without the -shm index
    // that a full disk or a read-only folder may not let SQLite create, and
    // without leaving index files behind beside a read-only save.
    const bool merged = !HasUnmergedCommits(file);
    if (merged && IsReadOnlyFile(file)) {
        return OpenReader(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
    }
    auto shared = OpenReader(file.string(), SQLITE_OPEN_READONLY, false);
    if (shared.failure == SaveOpenFailure::None || shared.failure == SaveOpenFailure::Damaged || !merged) return shared;
    auto frozen = OpenReader(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
    if (frozen.failure == SaveOpenFailure::None) return frozen;
    return shared;
}

} // namespace Engine
