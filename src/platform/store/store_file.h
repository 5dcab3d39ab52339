#pragma once

// Internal to the store: opening, checking and setting up the SQLite file behind a Store.

#include "platform/common/result.h"
#include "platform/store/sqlite_handles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velorin {

/// A connection ready for the store's table, and what was done to get it.
struct StoreFile {
    sqlite::Database db;
    /// Set when a damaged or foreign file was moved aside to make room for a fresh one.
    std::optional<std::string> recoveryNotice;
};

/// Opens the store at path, creating folders, file and table as needed; a file that is not a
/// sound store of ours is renamed to "<name>.corrupt-<YYYYmmdd-HHMMSS>[-N]", never overwritten.
Result<StoreFile> openStoreFile(const std::filesystem::path& path) noexcept;

/// Opens a fresh store that lives in memory only.
Result<StoreFile> openMemoryStoreFile() noexcept;

}  // namespace velorin
