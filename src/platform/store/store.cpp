/*
 * Keeps every value in an in-memory map and brings changed keys to SQLite in batches. Setters go
 * through write, which updates values_, notes the key in pending_ and tells the observer; getters
 * read values_ alone. flush and flushBeforeExit go through tryFlush to writePending, which takes
 * the write lock, merges rows from the file and upserts the pending keys in one transaction. A
 * failed flush leaves pending_ as it was and records writeError_, which in turn shortens the lock
 * wait of later flushes. The statements must be prepared before load, since loading steps one of
 * them.
 */
#include "platform/store/store.h"

#include "platform/store/store_file.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace velorin {
namespace {

// Floats compare by their bits, so that a NaN written every frame is no change at all.
bool sameValue(const StoreValue& held, const StoreValue& written) {
    // The type is part of the value: int 1 replaced by float 1.0f is a change and gets written.
    if (held.index() != written.index()) {
        return false;
    }
    if (const float* heldFloat = std::get_if<float>(&held)) {
        // Comparing bits also tells 0.0f from -0.0f, which == would call equal. The index check
        // above ensures that written holds a float too, so its get_if is not null here.
        return std::bit_cast<std::uint32_t>(*heldFloat) == std::bit_cast<std::uint32_t>(*std::get_if<float>(&written));
    }
    return held == written;
}

// A hand-edited value beyond the float range must not reach an undefined conversion.
float toFloat(double value) {
    // For example, 1e39 in the file becomes infinity. Values within the range lose only precision
    // in the cast.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so text must stay alive and
// unchanged until the statement has run and its bindings are cleared. writeRow does both before it
// returns.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Visitor with one overload for each alternative of StoreValue; each returns the SQLite code of
// its bind. A float widens to double exactly, so toFloat gives back the same number on the next
// load.
struct ValueBinder {
    sqlite3_stmt* statement;
    int index;

    int operator()(int value) const { return sqlite3_bind_int(statement, index, value); }
    int operator()(float value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& value) const { return bindText(statement, index, value); }
};

}  // namespace

struct Store::Connection {
    sqlite::Database db;
    // After db, so that they are finalised before it closes.
    sqlite::Statement begin;
    sqlite::Statement commit;
    sqlite::Statement rollback;
    sqlite::Statement select;
    sqlite::Statement upsert;
};

Store::Store() = default;

Store::Store(Store&& other) noexcept = default;

Result<Store> Store::open(const std::filesystem::path& file) noexcept {
    Result<StoreFile> opened = openStoreFile(file);
    if (!opened) {
        return opened.error();
    }
    return fromFile(std::move(opened).value(), file);
}

// The last fallback has a null connection_. Setters and getters work as usual there, and tryFlush
// just empties pending_.
Store Store::openInMemory() noexcept {
    if (Result<StoreFile> opened = openMemoryStoreFile()) {
        if (Result<Store> store = fromFile(std::move(opened).value(), {})) {
            return std::move(store).value();
        }
    }
    return Store();  // without SQLite the values simply live in memory
}

// Builds the store in steps that depend on each other: the connection, then the statements, then
// the rows. If a step fails, the half-built store is destroyed with nothing pending, so its
// destructor writes nothing and closes the connection.
Result<Store> Store::fromFile(StoreFile opened, std::filesystem::path path) {
    Store store;
    store.connection_ = std::make_unique<Connection>();
    store.connection_->db = std::move(opened.db);
    store.path_ = std::move(path);
    store.recoveryNotice_ = std::move(opened.recoveryNotice);
    Status status = store.prepareStatements();
    if (status) {
        status = store.load();
    }
    if (!status) {
        return Error{"Cannot read the store " + store.path_.string() + ": " + status.error().message};
    }
    return store;
}

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        // The old contents get their last chance to reach their own file here, before the
        // connection and the pending keys are replaced.
        flush();
        connection_ = std::move(other.connection_);
        path_ = std::move(other.path_);
        values_ = std::move(other.values_);
        pending_ = std::move(other.pending_);
        observer_ = other.observer_;
        readListener_ = other.readListener_;
        recoveryNotice_ = std::move(other.recoveryNotice_);
        writeError_ = std::move(other.writeError_);
        writeFailureListener_ = std::move(other.writeFailureListener_);
    }
    return *this;
}

Store::~Store() { flush(); }

Status Store::prepareStatements() {
    sqlite::Outcome outcome;
    const auto prepare = [&](std::string_view sql) {
        // Once one statement fails, the rest come back null without a call, so outcome still holds
        // the first error when status() is read.
        return outcome.ok() ? sqlite::prepare(connection_->db.get(), sql, outcome) : sqlite::Statement();
    };
    // Immediate: the write lock is taken before the unchanged keys are read back.
    connection_->begin = prepare("BEGIN IMMEDIATE");
    connection_->commit = prepare("COMMIT");
    connection_->rollback = prepare("ROLLBACK");
    connection_->select = prepare("SELECT key, type, value FROM store_values");
    // Replaces type and value together, so a key that held an int and now holds a string does not
    // keep the old type number beside the new text.
    connection_->upsert = prepare(
        "INSERT INTO store_values (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    return outcome.status();
}

// Every row as this version reads it; a type it does not know stays untouched in the file.
Status Store::readRows(const std::function<void(std::string, StoreValue)>& take) {
    sqlite3_stmt* row = connection_->select.get();
    int code = SQLITE_ROW;
    // code keeps the result of the last step, so after the loop SQLITE_DONE means that all rows
    // were seen, while another value means that the read broke off partway.
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = sqlite::columnText(row, 0);
        switch (sqlite3_column_int(row, 1)) {
            case 0:
                take(std::move(key), sqlite3_column_int(row, 2));
                break;
            case 1:
                take(std::move(key), toFloat(sqlite3_column_double(row, 2)));
                break;
            case 2:
                take(std::move(key), sqlite::columnText(row, 2));
                break;
            default:
                break;
        }
    }
    sqlite3_reset(row);
    return code == SQLITE_DONE ? Status() : Status(Error{sqlite3_errmsg(connection_->db.get())});
}

Status Store::load() {
    // Fills the map directly instead of through write, so loaded rows are not marked pending and
    // the observer hears nothing of them.
    return readRows([this](std::string key, StoreValue value) { values_.insert_or_assign(std::move(key), std::move(value)); });
}

template <class T>
T Store::read(std::string_view key) const noexcept {
    // Told before the lookup, so reads of missing keys are reported as well.
    if (readListener_) readListener_->keyRead(key);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return T{};
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : T{};
}

int Store::getInt(std::string_view key) const noexcept { return read<int>(key); }

std::vector<std::pair<std::string, StoreValue>> Store::entries() const {
    return {values_.begin(), values_.end()};
}

float Store::getFloat(std::string_view key) const noexcept { return read<float>(key); }

std::string Store::getString(std::string_view key) const noexcept { return read<std::string>(key); }

void Store::write(std::string_view key, StoreValue value) {
    // SQLite leaves text with NUL bytes undefined in comparisons, so such a key could not be found again.
    if (key.find('\0') != std::string_view::npos) {
        return;
    }
    // Only a real change goes further. Writing an equal value neither marks the key nor calls the
    // observer, but a missing key is always a change: setting it to 0 adds a row, even though
    // getInt already returned 0 for it.
    auto found = values_.find(key);
    if (found != values_.end() && sameValue(found->second, value)) {
        return;
    }
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    // Holds keys, not values, so ten writes to one key between two flushes end in a single upsert
    // of the latest value.
    pending_.insert(found->first);
    if (observer_ != nullptr) {
        observer_->valueChanged(found->first, found->second);
    }
}

void Store::setInt(std::string_view key, int value) noexcept { write(key, value); }

void Store::setFloat(std::string_view key, float value) noexcept { write(key, value); }

void Store::setString(std::string_view key, std::string_view value) noexcept { write(key, std::string(value)); }

// Binds and runs one upsert. The variant's index is stored as the type number, so the order of the
// alternatives in StoreValue is part of the file format and must match the cases in readRows.
Status Store::writeRow(const std::string& key, const StoreValue& value) {
    sqlite3_stmt* upsert = connection_->upsert.get();
    int code = bindText(upsert, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    }
    if (code == SQLITE_OK) {
        code = std::visit(ValueBinder{upsert, 3}, value);
    }
    if (code != SQLITE_OK) {
        // The statement did not run, so run did not clear it; without this it would keep pointers
        // to text owned by the caller.
        sqlite3_clear_bindings(upsert);
        return Error{sqlite3_errstr(code)};
    }
    return sqlite::run(connection_->db.get(), upsert).status();
}

// Merges both ways under one write lock. Say memory holds a=2 (pending) and b=5, while the file
// holds a=1 and b=7 from another writer: reading back sets b to 7 and skips a, then the upsert
// writes a=2. Values merged this way do not reach the observer.
Status Store::writePending() {
    Status status = sqlite::run(connection_->db.get(), connection_->begin.get()).status();
    if (status) {
        status = readRows([this](std::string key, StoreValue value) {
            if (!pending_.contains(key)) {
                values_.insert_or_assign(std::move(key), std::move(value));
            }
        });
    }
    for (auto key = pending_.begin(); status && key != pending_.end(); ++key) {
        // The find cannot miss: write puts a key into values_ before pending_, and nothing here
        // erases single values.
        status = writeRow(*key, values_.find(*key)->second);
    }
    if (status) {
        status = sqlite::run(connection_->db.get(), connection_->commit.get()).status();
    }
    // Autocommit is 0 only while a transaction is open. A failed BEGIN opened none, and SQLite
    // ends some failed transactions itself, so an unconditional ROLLBACK could fail. Its outcome
    // is dropped to keep the error that caused it.
    if (!status && sqlite3_get_autocommit(connection_->db.get()) == 0) {
        sqlite::run(connection_->db.get(), connection_->rollback.get());
    }
    return status;
}

// The one place that clears pending_, and it does so only when the transaction has committed or
// there is no database. busyMillis is how long SQLite may wait for another connection's lock.
Status Store::tryFlush(int busyMillis) {
    if (pending_.empty()) {
        return {};
    }
    if (!connection_) {
        pending_.clear();  // a store without a database keeps its values in memory only
        return {};
    }
    sqlite3_busy_timeout(connection_->db.get(), busyMillis);
    Status status = writePending();
    if (!status) {
        // Read before writeError_ is set below, so the listener is called on the first failure of
        // a series and again only after a flush has succeeded in between.
        const bool first = !writeError_;
        writeError_ = Error{"Cannot write the saved progress to " + path_.string() + ": " + status.error().message +
                            "; the latest progress is not saved yet, and the game keeps trying"};
        if (first && writeFailureListener_) {
            writeFailureListener_(*writeError_);
        }
        return status;
    }
    pending_.clear();
    writeError_.reset();
    return status;
}

// While writes fail, a retry on every frame must not wait for a lock each time.
void Store::flush() noexcept { (void)tryFlush(writeError_ ? 0 : kBusyMillis); }

// Writes all of values_, not just the pending keys, because the copy has to stand as a complete
// store. It is an ordinary Store opened under a free name, so it goes through the same checks and
// schema set-up as the main file.
Result<std::filesystem::path> Store::writeCopy(const std::filesystem::path& folder) const {
    const std::filesystem::path file = freeName((folder / path_.filename()).string() + ".unsaved-" + timestamp());
    Result<Store> copy = open(file);
    if (!copy) {
        return copy.error();
    }
    for (const auto& [key, value] : values_) {
        copy->write(key, value);
    }
    copy->flush();
    if (copy->writeError()) {
        Error failed = *copy->writeError();
        // The error is copied out first because this assignment replaces it. Assigning also
        // flushes the copy once more and then closes its connection, so that the files are deleted
        // with no handle of ours open on them; whatever that last try wrote is removed too.
        copy = Store();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix, ignored);
        }
        return failed;
    }
    return file;
}

// Waits the full kBusyMillis even after earlier failures, unlike flush. The folder of the store is
// tried before the fallback, and the first copy that succeeds ends the search. A successful copy
// still returns an Error, since the store's own file lacks the changes and the player must be told
// where they are.
Status Store::flushBeforeExit(const std::filesystem::path& fallbackFolder) noexcept {
    const Status flushed = tryFlush(kBusyMillis);
    if (flushed) {
        return {};
    }
    std::string message = "Cannot write the saved progress to " + path_.string() + ": " + flushed.error().message;
    std::string tried;
    for (const std::filesystem::path& folder : {path_.parent_path(), fallbackFolder}) {
        Result<std::filesystem::path> copy = writeCopy(folder);
        if (copy) {
            return Error{message + ". Everything was written to " + copy->string() +
                         " instead; to play on with it, put it in place of " + path_.string() + "."};
        }
        tried += "; " + copy.error().message;
    }
    return Error{message + ". No copy could be written either" + tried};
}

void Store::save() noexcept {
    flush();
    if (observer_ != nullptr) {
        observer_->saved();
    }
}

bool Store::hasPendingWrites() const noexcept { return !pending_.empty(); }

const std::optional<Error>& Store::writeError() const noexcept { return writeError_; }

// A listener set while writes are already failing is not called for that series; writeError()
// shows the error meanwhile.
void Store::setWriteFailureListener(std::function<void(const Error&)> listener) noexcept {
    writeFailureListener_ = std::move(listener);
}

// Kept as a bare pointer that write and save call, so the observer must outlive those calls or be
// replaced by null first.
void Store::setObserver(StoreObserver* observer) noexcept { observer_ = observer; }

const std::filesystem::path& Store::path() const noexcept { return path_; }

const std::optional<std::string>& Store::recoveryNotice() const noexcept { return recoveryNotice_; }

}  // namespace velorin
