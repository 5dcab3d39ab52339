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
    if (held.index() != written.index()) {
        return false;
    }
    if (const float* heldFloat = std::get_if<float>(&held)) {
        return std::bit_cast<std::uint32_t>(*heldFloat) == std::bit_cast<std::uint32_t>(*std::get_if<float>(&written));
    }
    return held == written;
}

// A hand-edited value beyond the float range must not reach an undefined conversion.
float toFloat(double value) {
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct ValueBinder {
    sqlite3_stmt* statement;
    int index;

    int operator()(int value) const { return sqlite3_bind_int(statement, index, value); }
    int operator()(float value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& value) const { return bindText(statement, index, value); }
};

}  // namespace

Result<Store> Store::open(const std::filesystem::path& file) noexcept {
    Result<StoreFile> opened = openStoreFile(file);
    if (!opened) {
        return opened.error();
    }
    return fromConnection(std::move(opened->db), file, std::move(opened->recoveryNotice));
}

Store Store::openInMemory() noexcept {
    if (Result<StoreFile> opened = openMemoryStoreFile()) {
        if (Result<Store> store = fromConnection(std::move(opened->db), {}, std::nullopt)) {
            return std::move(store).value();
        }
    }
    return Store();  // without SQLite the values simply live in memory
}

Result<Store> Store::fromConnection(sqlite::Database db, std::filesystem::path path, std::optional<std::string> notice) {
    Store store;
    store.db_ = std::move(db);
    store.path_ = std::move(path);
    store.recoveryNotice_ = std::move(notice);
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
        flush();
        statements_ = std::move(other.statements_);
        db_ = std::move(other.db_);
        path_ = std::move(other.path_);
        values_ = std::move(other.values_);
        pending_ = std::move(other.pending_);
        observer_ = other.observer_;
        recoveryNotice_ = std::move(other.recoveryNotice_);
        writeError_ = std::move(other.writeError_);
    }
    return *this;
}

Store::~Store() { flush(); }

Status Store::prepareStatements() {
    sqlite::Outcome outcome;
    const auto prepare = [&](std::string_view sql) {
        return outcome.ok() ? sqlite::prepare(db_.get(), sql, outcome) : sqlite::Statement();
    };
    statements_.begin = prepare("BEGIN");
    statements_.commit = prepare("COMMIT");
    statements_.rollback = prepare("ROLLBACK");
    statements_.upsert = prepare(
        "INSERT INTO store_values (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    return outcome.status();
}

Status Store::load() {
    sqlite::Outcome outcome;
    sqlite::Statement select = sqlite::prepare(db_.get(), "SELECT key, type, value FROM store_values", outcome);
    if (!outcome.ok()) {
        return outcome.status();
    }
    sqlite3_stmt* row = select.get();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = sqlite::columnText(row, 0);
        switch (sqlite3_column_int(row, 1)) {
            case 0:
                values_.emplace(std::move(key), sqlite3_column_int(row, 2));
                break;
            case 1:
                values_.emplace(std::move(key), toFloat(sqlite3_column_double(row, 2)));
                break;
            case 2:
                values_.emplace(std::move(key), sqlite::columnText(row, 2));
                break;
            default:
                break;  // a type this version does not know stays untouched in the file
        }
    }
    return code == SQLITE_DONE ? Status() : Status(Error{sqlite3_errmsg(db_.get())});
}

template <class T>
T Store::read(std::string_view key) const noexcept {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return T{};
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : T{};
}

int Store::getInt(std::string_view key) const noexcept { return read<int>(key); }

float Store::getFloat(std::string_view key) const noexcept { return read<float>(key); }

std::string Store::getString(std::string_view key) const noexcept { return read<std::string>(key); }

void Store::write(std::string_view key, StoreValue value) {
    // SQLite leaves text with NUL bytes undefined in comparisons, so such a key could not be found again.
    if (key.find('\0') != std::string_view::npos) {
        return;
    }
    auto found = values_.find(key);
    if (found != values_.end() && sameValue(found->second, value)) {
        return;
    }
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    pending_.insert(found->first);
    if (observer_ != nullptr) {
        observer_->valueChanged(found->first, found->second);
    }
}

void Store::setInt(std::string_view key, int value) noexcept { write(key, value); }

void Store::setFloat(std::string_view key, float value) noexcept { write(key, value); }

void Store::setString(std::string_view key, std::string_view value) noexcept { write(key, std::string(value)); }

Status Store::writeRow(const std::string& key, const StoreValue& value) {
    sqlite3_stmt* upsert = statements_.upsert.get();
    int code = bindText(upsert, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    }
    if (code == SQLITE_OK) {
        code = std::visit(ValueBinder{upsert, 3}, value);
    }
    if (code != SQLITE_OK) {
        sqlite3_clear_bindings(upsert);
        return Error{sqlite3_errstr(code)};
    }
    return sqlite::run(db_.get(), upsert).status();
}

Status Store::writePending() {
    Status status = sqlite::run(db_.get(), statements_.begin.get()).status();
    for (auto key = pending_.begin(); status && key != pending_.end(); ++key) {
        status = writeRow(*key, values_.find(*key)->second);
    }
    if (status) {
        status = sqlite::run(db_.get(), statements_.commit.get()).status();
    }
    if (!status && sqlite3_get_autocommit(db_.get()) == 0) {
        sqlite::run(db_.get(), statements_.rollback.get());
    }
    return status;
}

void Store::flush() noexcept {
    if (pending_.empty()) {
        return;
    }
    if (!db_) {
        pending_.clear();  // a store without a database keeps its values in memory only
        return;
    }
    if (Status status = writePending(); !status) {
        writeError_ = Error{"Cannot write the store " + path_.string() + ": " + status.error().message +
                            "; the changes are kept and the next flush tries again"};
        return;
    }
    pending_.clear();
    writeError_.reset();
}

void Store::save() noexcept {
    flush();
    if (observer_ != nullptr) {
        observer_->saved();
    }
}

bool Store::hasPendingWrites() const noexcept { return !pending_.empty(); }

const std::optional<Error>& Store::writeError() const noexcept { return writeError_; }

void Store::setObserver(StoreObserver* observer) noexcept { observer_ = observer; }

const std::filesystem::path& Store::path() const noexcept { return path_; }

const std::optional<std::string>& Store::recoveryNotice() const noexcept { return recoveryNotice_; }

}  // namespace velorin
