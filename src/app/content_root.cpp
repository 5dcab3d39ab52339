/*
 * Settles which folder scenes are read from by taking the first candidate that applies. An
 * explicit choice comes back untested, so a mistyped one is not silently swapped for another
 * folder; only the guessed places must exist.
 */
#include "app/content_root.h"

#include <cstdlib>
#include <system_error>

#include "app/program_folder.h"

namespace velorin {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// An installed program lives in PREFIX/bin and its content in PREFIX/share/velorin/content.
std::optional<std::filesystem::path> installedContent() {
    const std::optional<std::filesystem::path> folder = programFolder();
    if (!folder) return std::nullopt;
    // For a program in /usr/bin this gives /usr/share/velorin/content.
    std::filesystem::path content = folder->parent_path() / "share/velorin/content";
    if (isFolder(content)) return content;
    return std::nullopt;
}

}  // namespace

std::filesystem::path contentRoot(const std::optional<std::filesystem::path>& option) {
    if (option) return *option;
    if (const char* fromEnvironment = std::getenv("VELORIN_CONTENT");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::filesystem::path local = "content";
    if (isFolder(local)) return local;
    // With no folder found, the caller still gets the relative path.
    return installedContent().value_or(local);
}

}  // namespace velorin
