/*
 * Gives the preference tests a private folder, whole-file reads and writes, and a view of the save
 * that does not go through the store under test. The classes tie what they hold to a scope: the
 * folder, the changed environment variable and the SQLite connection are given back by
 * destructors, so a test that fails early still cleans up. A folder object must outlive the stores
 * and connections opened inside it, so tests declare it first. Failures in setup and in SQL
 * preparation are thrown as exceptions, which end the test with the reason.
 */
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PrefsTest {

// A fresh folder under the system temporary folder, removed with everything
// in it when the test ends.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huedeck-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the real
        // name can be taken from the pattern only after the call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDirectory() {
        std::error_code error;
        // Tests take permissions away; give them back so removal succeeds.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        // The folder's own permissions had to come first: without read and search rights on it,
        // its entries could not be listed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(path, error);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

// Sets or unsets one environment variable and puts the old value back.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::optional<std::string>& value) : name(name) {
        // The old value is copied into a string before the change, since setenv and unsetenv may
        // invalidate the pointer from getenv. An unset variable leaves previous empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Just the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

// Replaces existing content. The temporary stream is closed at the end of the statement, so the
// bytes are handed to the file before the function returns.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The saves moved aside in the folder, without their -wal and -shm companions.
inline std::vector<std::filesystem::path> MovedAsideSaves(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // For example, save.db.corrupt-X counts as one save, while save.db.corrupt-X-wal and
        // save.db.corrupt-X-shm do not.
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A plain connection, as a tool or the sqlite3 shell would open the save.
class RawDatabase {
public:
    // sqlite3_open creates a missing database, so with no save present it is the query that fails,
    // for want of the table, and not the open.
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(database));
    }
    ~RawDatabase() { sqlite3_close(database); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql) {
        char* message = nullptr;
        // Runs every statement in the string, separated by semicolons, so one call can create a
        // table and its trigger. The message belongs to SQLite and is copied before it is freed.
        if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : "unknown";
            sqlite3_free(message);
            throw std::runtime_error(sql + ": " + text);
        }
    }

    // Every row of a query, each cell as text ("NULL" for a null).
    [[nodiscard]] std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(database));
        }
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // SQLite converts numbers to text here, so 600 arrives as "600". The pointer is
                // valid until the next step or finalize, so the text is copied at once; the copy
                // ends at the first nul byte.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.emplace_back(text != nullptr ? text : "NULL");
            }
        }
        // An unfinalized statement would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(statement);
        return rows;
    }

    // Throws on an empty result, so a missing row is reported with its SQL and is not mistaken for
    // an empty value.
    [[nodiscard]] std::string Single(const std::string& sql) {
        const auto rows = Rows(sql);
        if (rows.empty() || rows.front().empty()) throw std::runtime_error(sql + ": no result");
        return rows.front().front();
    }

private:
    sqlite3* database = nullptr;
};

} // namespace PrefsTest
