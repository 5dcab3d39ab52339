#include "platform/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace velorin {
namespace {

constexpr const char* kFolderName = "velorin";

std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// A session started without HOME (some service managers do that) still has a password entry.
std::filesystem::path homeDirectory() {
    if (auto home = environmentPath("HOME")) {
        return *home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) {
        return *override;
    }
    if (auto chosen = environmentPath("VELORIN_DATA_DIR")) {
        return *chosen;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / kFolderName;
    }
    return homeDirectory() / ".local" / "share" / kFolderName;
}

}  // namespace velorin
