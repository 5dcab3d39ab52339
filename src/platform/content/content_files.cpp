/*
 * Serves content files by relative path, from a folder on disk or from texts in memory, as onDisk_
 * decides. resolve turns a path written in one file into a normalised one that read can fetch, and
 * parsed keeps the outcome of the first read and parse of each path. An absent file, an unreadable
 * one and a text stay apart as different alternatives of Read.
 */
#include "platform/content/content_files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/problem_list.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// True when `path` names `root` or something below it.
bool inside(const fs::path& path, const fs::path& root) {
    // Whole path components are compared, so "content2/a" is not inside "content": the relative
    // path is "../content2/a".
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

ContentFiles ContentFiles::folder(fs::path root) {
    ContentFiles files;
    files.root_ = std::move(root);
    files.onDisk_ = true;
    return files;
}

ContentFiles ContentFiles::memory(std::map<std::string, std::string, std::less<>> texts) {
    ContentFiles files;
    files.texts_ = std::move(texts);
    return files;
}

Result<std::string> ContentFiles::resolve(std::string_view from, std::string_view target) const {
    const fs::path written(target);
    if (target.empty()) return Error{"an empty path"};
    if (written.is_absolute())
        return Error{"\"" + std::string(target) +
                     "\" is an absolute path; write it relative to this file"};
    // From "scenes/town.json", "../roads/a.json" becomes "roads/a.json", while "../../a.json"
    // becomes "../a.json" and is refused below.
    const fs::path joined = (fs::path(from).parent_path() / written).lexically_normal();
    if (!inside(joined, ".") || joined.filename().empty())
        return Error{"\"" + std::string(target) + "\" reaches outside the content folder"};
    return joined.generic_string();
}

ContentFiles::Read ContentFiles::read(const std::string& path) const {
    if (onDisk_) return readFromDisk(path);
    const auto found = texts_.find(path);
    if (found == texts_.end()) return std::monostate{};
    return found->second;
}

// Only a regular file is read: a FIFO or a device in its place would block or never end.
ContentFiles::Read ContentFiles::readFromDisk(const std::string& path) const {
    std::error_code error;
    const fs::path file = root_ / path;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        // status follows links and symlink_status does not, so a link with a missing target is
        // reported instead of passing for an absent file.
        if (!fs::exists(fs::symlink_status(file, error))) return std::monostate{};
        return Error{"cannot be read: it is a link to nothing"};
    }
    if (!fs::is_regular_file(status)) return Error{"cannot be read: it is not a regular file"};
    // A link inside the folder may still point out of it.
    const fs::path real = fs::weakly_canonical(file, error);
    // The root is resolved too, since it may itself be reached through a link, and a resolved file
    // would then not lie below the unresolved root.
    const fs::path realRoot = fs::weakly_canonical(root_, error);
    if (error || !inside(real, realRoot))
        return Error{"cannot be read: it links to " + real.generic_string() +
                     ", outside the content folder"};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it is returned as an empty string and
    // not as an error.
    if (in) text << in.rdbuf();
    if (!in || in.bad())
        return Error{"cannot be read: " + std::generic_category().message(errno)};
    return std::move(text).str();
}

ContentFiles::Parsed ContentFiles::parsed(const std::string& path, ProblemList& problems) {
    // Only the first request for a path reads it, so its problems are added once; later calls
    // return the kept entry without reporting again.
    auto [it, added] = parsed_.try_emplace(path);
    Entry& entry = it->second;
    if (added) {
        const Read text = read(path);
        // An unreadable file counts as found. An absent one adds no problem here, which leaves the
        // caller to judge it by this flag.
        entry.found = !std::holds_alternative<std::monostate>(text);
        if (const Error* unreadable = std::get_if<Error>(&text))
            problems.add(displayName(path), 0, unreadable->message);
        if (const std::string* content = std::get_if<std::string>(&text)) {
            entry.bytes = content->size();
            auto root = parseJson(*content);
            if (auto* tree = std::get_if<JsonNode>(&root)) {
                entry.root = std::move(*tree);
            } else {
                const auto& error = std::get<JsonSyntaxError>(root);
                problems.add(displayName(path), error.line, error.column,
                             "malformed JSON: " + error.what);
            }
        }
    }
    // The root pointer refers to the tree kept in parsed_ and is null for an absent, unreadable or
    // malformed file.
    return Parsed{entry.found, entry.root ? &*entry.root : nullptr, entry.bytes};
}

std::string ContentFiles::displayName(std::string_view path) const {
    return onDisk_ ? (root_ / path).generic_string() : std::string(path);
}

std::vector<std::string> ContentFiles::sceneFiles() const {
    std::vector<std::string> scenes;
    if (!onDisk_) {
        // Requiring the parent to be exactly "scenes" leaves out deeper files such as
        // "scenes/old/a.json".
        for (const auto& [path, text] : texts_)
            if (path.starts_with("scenes/") && fs::path(path).parent_path() == "scenes" &&
                fs::path(path).extension() == ".json")
                scenes.push_back(path);
        return scenes;
    }
    std::error_code error;
    // A missing scenes folder sets the error code and gives an empty range, so the list comes back
    // empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(root_ / "scenes", error))
        if (!entry.is_directory(error) && entry.path().extension() == ".json")
            scenes.push_back("scenes/" + entry.path().filename().generic_string());
    // Directory order is unspecified; sorting gives the order that the map's keys already have in
    // memory.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

}  // namespace velorin
