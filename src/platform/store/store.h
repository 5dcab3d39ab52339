#pragma once

// The player's saved data: named ints, floats and strings that survive restarts.
//
// On disk it is one SQLite table, written only through prepared statements with bound values:
//   store_values(key TEXT PRIMARY KEY, type INTEGER  -- 0 int, 1 float, 2 string
//                , value)                            -- INTEGER, REAL or TEXT as type says
// marked with application_id "VELO" and the layout's version in user_version. Reads come from an
// in-memory copy loaded at open; writes change the copy at once and reach the file at the next
// flush, all in one transaction that also reads back the keys this process did not change, so
// that nothing another writer put there is overwritten. A flush that fails keeps its changes
// pending and in memory, and the next one tries again.
//
// Keys are any text without NUL bytes; a key containing NUL is refused (writes are ignored,
// reads give the default). A float NaN is kept in memory but reads back as 0.0 after a reopen,
// since SQLite cannot store it. Running out of memory ends the program; nothing else throws.

#include "platform/common/result.h"
#include "platform/store/store_observer.h"
#include "platform/store/store_value.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

struct StoreFile;

/// The persistent key-value store; movable, not copyable, flushes itself when destroyed.
class Store {
public:
    /// Opens the store file, creating folders and file as needed and moving a bad file aside.
    static Result<Store> open(const std::filesystem::path& file) noexcept;
    /// Opens an empty store that lives in memory only (same behaviour, nothing kept on disk).
    static Store openInMemory() noexcept;

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    /// The int under key; 0 when missing or held as another type.
    int getInt(std::string_view key) const noexcept;
    /// The float under key; 0.0f when missing or held as another type.
    float getFloat(std::string_view key) const noexcept;
    /// A copy of the string under key; empty when missing or held as another type.
    std::string getString(std::string_view key) const noexcept;

    /// Holds value under key as an int, whatever the key held before.
    void setInt(std::string_view key, int value) noexcept;
    /// Holds value under key as a float, whatever the key held before.
    void setFloat(std::string_view key, float value) noexcept;
    /// Holds value under key as a string, whatever the key held before.
    void setString(std::string_view key, std::string_view value) noexcept;

    /// The explicit save: flushes now and tells the observer.
    void save() noexcept;
    /// Writes every pending change in one transaction; does nothing at all when nothing changed.
    void flush() noexcept;
    /// True while some change has not yet reached the file.
    bool hasPendingWrites() const noexcept;
    /// Why the last flush failed (its changes stay pending and in memory); empty once one succeeds.
    const std::optional<Error>& writeError() const noexcept;
    /// Called with the error each time flushing starts to fail (not again on every retry).
    void setWriteFailureListener(std::function<void(const Error&)> listener) noexcept;
    /// The last flush of a run: when changes still cannot reach the file, every value is
    /// written to a new store file beside it, or in `fallbackFolder` when that fails, and the
    /// error names that file (or says that no copy could be made). Ok when all was written.
    Status flushBeforeExit(const std::filesystem::path& fallbackFolder) noexcept;

    /// Sets who hears about changes and saves; not owned, may be null.
    void setObserver(StoreObserver* observer) noexcept;
    /// Sets who hears about every read (a run's recording); not owned, may be null.
    void setReadListener(StoreReadListener* listener) noexcept { readListener_ = listener; }
    /// Every key held, with its value, in key order.
    std::vector<std::pair<std::string, StoreValue>> entries() const;
    /// The store's file; empty for a store in memory.
    const std::filesystem::path& path() const noexcept;
    /// Set when open() found a bad file and moved it aside: names both the old and the new path.
    const std::optional<std::string>& recoveryNotice() const noexcept;

private:
    using Values = std::map<std::string, StoreValue, std::less<>>;

    // The SQLite connection and the statements a flush needs, prepared once at open; defined
    // beside the store's sources, so that the game's files never see SQLite.
    struct Connection;

    Store();
    static Result<Store> fromFile(StoreFile opened, std::filesystem::path path);
    Status prepareStatements();
    Status readRows(const std::function<void(std::string, StoreValue)>& take);
    Status load();
    Status writePending();
    Status tryFlush(int busyMillis);
    Result<std::filesystem::path> writeCopy(const std::filesystem::path& folder) const;
    Status writeRow(const std::string& key, const StoreValue& value);
    void write(std::string_view key, StoreValue value);
    template <class T>
    T read(std::string_view key) const noexcept;

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;  // null when SQLite could not even open one in memory
    Values values_;
    std::set<std::string, std::less<>> pending_;
    StoreObserver* observer_ = nullptr;
    StoreReadListener* readListener_ = nullptr;
    std::optional<std::string> recoveryNotice_;
    std::optional<Error> writeError_;
    std::function<void(const Error&)> writeFailureListener_;
};

}  // namespace velorin
