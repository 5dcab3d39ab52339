#pragma once

#include <filesystem>

#include "platform/common/result.h"

namespace velorin {

/// One running game per data folder: an exclusive lock on a file in the folder, held as long as
/// this object lives, so that a second game cannot write over the first one's progress. The
/// lock goes with the process, so a killed game never leaves its folder locked.
class DataFolderLock {
public:
    /// The lock file's name inside the data folder.
    static constexpr const char* kFileName = "velorin.lock";

    /// Takes `folder` (creating it as needed); the error says that another game holds it, and
    /// which process, or why the lock file cannot be made.
    static Result<DataFolderLock> take(const std::filesystem::path& folder) noexcept;

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace velorin
