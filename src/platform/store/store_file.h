#pragma once

// Internal to the store: opening, checking and setting up the SQLite file behind a Store.

#include "platform/common/result.h"
#include "platform/store/sqlite_handles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velorin {

/// The layout of the store's table this version writes; a file of a later one is refused.
inline constexpr int kSchemaVersion = 1;

/// How long a write waits for a lock another connection holds before it fails.
inline constexpr int kBusyMillis = 250;

/// A connection ready for the store's table, and what was done to get it.
struct StoreFile {
    sqlite::Database db;
    /// Set when a damaged or foreign file was moved aside to make room for a fresh one.
    std::optional<std::string> recoveryNotice;
};

/// Opens the store at path, creating folders, file and table as needed; a file that is not a
/// sound store of ours is renamed to "<name>.corrupt-<YYYYmmdd-HHMMSS>[-N]", never overwritten,
/// and one written by a later version of the game is refused and left as it is.
Result<StoreFile> openStoreFile(const std::filesystem::path& path) noexcept;

/// `base` itself when nothing is there yet, else `base` with "-2", "-3"... added.
std::filesystem::path freeName(const std::string& base);

/// "YYYYmmdd-HHMMSS" for the current local time.
std::string timestamp();

/// Opens a fresh store that lives in memory only.
Result<StoreFile> openMemoryStoreFile() noexcept;

}  // namespace velorin
