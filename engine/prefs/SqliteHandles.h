#pragma once

#include <sqlite3.h>

#include <memory>

namespace Engine::Sqlite {

// Closes a connection; SQLite wants this even after a failed open.
struct DatabaseCloser {
    void operator()(sqlite3* database) const noexcept { sqlite3_close(database); }
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Puts a kept statement back in its ready state when a use of it ends, so
// the next use starts clean and no read lock outlives the call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) noexcept : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    [[nodiscard]] sqlite3_stmt* Get() const noexcept { return statement; }

private:
    sqlite3_stmt* statement;
};

} // namespace Engine::Sqlite
