/*
 * Gives the store owned SQLite handles and turns the result code of each call into an Outcome.
 * connect produces the Database, and prepare, queryRow, run and execute borrow its raw pointer.
 * Their codes pass through outcomeOf, which copies SQLite's error text at once, because the
 * connection replaces that text on later calls. Callers check Outcome::ok before they use a
 * returned statement or read its columns.
 */
#include "platform/store/sqlite_handles.h"

#include <sqlite3.h>

#include <system_error>

namespace velorin::sqlite {
namespace {

// "disk I/O error" alone does not tell a full disk from a missing permission.
Outcome outcomeOf(sqlite3* db, int code) {
    Outcome outcome{code, {}};
    if (!outcome.ok()) {
        outcome.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // Extended codes carry the primary one in their low byte: SQLITE_IOERR_WRITE is 778, and
        // 778 & 0xff gives 10, which is SQLITE_IOERR.
        const int primary = code & 0xff;
        const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
        if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN)) {
            outcome.message += " (" + std::generic_category().message(system) + ")";
        }
    }
    return outcome;
}

}  // namespace

void DatabaseCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }

bool Outcome::ok() const noexcept { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

bool Outcome::fileDamaged() const noexcept {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Status Outcome::status() const { return ok() ? Status() : Status(Error{message}); }

Database connect(const std::string& file, Outcome& outcome) noexcept {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // SQLite hands out a handle even on failure; it must still be closed
    outcome = outcomeOf(db.get(), code);
    if (!outcome.ok()) {
        db.reset();
    }
    return db;
}

Statement prepare(sqlite3* db, std::string_view sql, Outcome& outcome) noexcept {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &raw, nullptr);
    outcome = outcomeOf(db, code);
    return Statement(raw);
}

Statement queryRow(sqlite3* db, std::string_view sql, Outcome& outcome) noexcept {
    Statement statement = prepare(db, sql, outcome);
    if (outcome.ok()) {
        const int code = sqlite3_step(statement.get());
        // SQLITE_DONE counts as ok elsewhere, but here it means there is no row to read.
        // SQLITE_EMPTY makes ok() false, so a caller that checks it does not go on to read
        // columns.
        outcome = code == SQLITE_DONE ? Outcome{SQLITE_EMPTY, "the query returned no row"} : outcomeOf(db, code);
    }
    return statement;
}

Outcome run(sqlite3* db, sqlite3_stmt* statement) noexcept {
    // The error text is taken before the reset and the clearing, which are calls on the same
    // connection. Clearing also drops pointers bound as SQLITE_STATIC, so bound text need only
    // live until run returns.
    Outcome outcome = outcomeOf(db, sqlite3_step(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return outcome;
}

Outcome execute(sqlite3* db, const char* sql) noexcept { return outcomeOf(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked after the text call, which may convert the value to UTF-8 and so change its byte
    // count.
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace velorin::sqlite
