#pragma once

// Internal to the store: owning handles over SQLite objects and the few calls built on them.

#include "platform/common/result.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace velorin::sqlite {

/// Closes a connection (deferred by SQLite until its statements are finalised).
struct DatabaseCloser {
    void operator()(sqlite3* db) const noexcept;
};

/// Finalises a prepared statement.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

/// An owned connection; null when opening failed or after a move.
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

/// An owned prepared statement.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// The outcome of one SQLite call: its result code and, on failure, SQLite's own words.
struct Outcome {
    int code = 0;
    std::string message;

    /// True for SQLITE_OK, SQLITE_ROW and SQLITE_DONE.
    bool ok() const noexcept;
    /// True when the code says the file is not a database or is damaged.
    bool fileDamaged() const noexcept;
    /// The outcome as a Status carrying SQLite's message.
    Status status() const;
};

/// Opens (creating if needed) a read-write connection to file, or to ":memory:".
Database connect(const std::string& file, Outcome& outcome) noexcept;

/// Prepares one constant statement for repeated use.
Statement prepare(sqlite3* db, std::string_view sql, Outcome& outcome) noexcept;

/// Prepares constant SQL and steps it to its first row (outcome not ok when there is none).
Statement queryRow(sqlite3* db, std::string_view sql, Outcome& outcome) noexcept;

/// Steps statement once and resets it, for statements that return no rows.
Outcome run(sqlite3* db, sqlite3_stmt* statement) noexcept;

/// Runs constant SQL text that returns no rows (schema set-up only, never data).
Outcome execute(sqlite3* db, const char* sql) noexcept;

/// The text of a column of the current row, embedded NULs included.
std::string columnText(sqlite3_stmt* statement, int column);

}  // namespace velorin::sqlite
