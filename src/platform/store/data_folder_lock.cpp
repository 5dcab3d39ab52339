/*
 * Guards a data folder through an exclusive flock on a file inside it. take() creates the folder,
 * opens the file, tries the lock without waiting and, once it holds it, writes its process id for
 * a later contender's message. The open descriptor carries the lock: one object owns it, a move
 * hands it on, and -1 marks an object that owns nothing.
 */
#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace velorin {
namespace {

std::string reason(int error) { return std::generic_category().message(error); }

// The holder writes its process id into the file, so that the message can name it.
std::string holderOf(int descriptor) {
    std::array<char, 32> text{};
    const ssize_t read = pread(descriptor, text.data(), text.size() - 1, 0);
    const std::string id = read > 0 ? std::string(text.data(), static_cast<std::size_t>(read)) : std::string();
    return id.empty() ? "another process" : "process " + id;
}

// Emptying the file first keeps old digits out: 87 written over 4321 would read 8721. Failures are
// ignored because the id serves the message, not the lock.
void writeOwnId(int descriptor) {
    const std::string id = std::to_string(getpid());
    if (ftruncate(descriptor, 0) == 0) {
        (void)!pwrite(descriptor, id.data(), id.size(), 0);
    }
}

}  // namespace

Result<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder) noexcept {
    std::error_code made;
    // The error code is not looked at: if the folder is missing, the open below fails and reports
    // why.
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = folder / kFileName;
    // No O_TRUNC, since the file may hold a running game's id. O_CLOEXEC keeps launched programs
    // from inheriting the descriptor, which would hold the lock after the game has gone.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        return Error{"Cannot lock the saved data in " + folder.string() + ": " + file.string() + ": " + reason(errno)};
    }
    // Owned before the lock is tried, so the error returns below close the descriptor.
    DataFolderLock lock(descriptor);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as building the message may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            return Error{"The game is already running on the saved data in " + folder.string() + " (" +
                         holderOf(descriptor) + " holds " + file.string() +
                         "); close that game first, or give another --data-dir"};
        }
        return Error{"Cannot lock the saved data in " + folder.string() + ": " + file.string() + ": " + reason(error)};
    }
    writeOwnId(descriptor);
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the new one is taken over; otherwise its
        // descriptor would leak and its folder stay locked.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

// Closing the file releases the lock; the file stays, since removing it would race a newcomer.
DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace velorin
