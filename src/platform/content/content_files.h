#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/common/result.h"
#include "platform/content/json_node.h"

namespace velorin {

class ProblemList;

/// The files of one content root (the folder holding scenes/ and templates/), on disk or held
/// in memory, each parsed once. Paths are relative to the root, with forward slashes; no path
/// written in a content file can reach outside the root.
class ContentFiles {
public:
    /// The files under the folder `root`.
    static ContentFiles folder(std::filesystem::path root);
    /// Files held in memory, keyed by their path relative to the root.
    static ContentFiles memory(std::map<std::string, std::string, std::less<>> files);

    /// The root-relative path of `target` as written in the file at `from`: relative to that
    /// file's folder, neither absolute nor leaving the root.
    Result<std::string> resolve(std::string_view from, std::string_view target) const;
    /// A file asked for by path: whether it exists, its size and, when it parses, its tree.
    struct Parsed {
        bool found = false;
        const JsonNode* root = nullptr;
        std::size_t bytes = 0;
    };
    /// The file at `path`, parsed on first use; a syntax error, or why a file that is there
    /// cannot be read, is added to `problems` once.
    Parsed parsed(const std::string& path, ProblemList& problems);
    /// How messages name the file at `path`.
    std::string displayName(std::string_view path) const;
    /// The scene files directly under scenes/, in name order.
    std::vector<std::string> sceneFiles() const;

private:
    ContentFiles() = default;
    // The text of the file at `path`; nothing when there is no such file, or why it cannot
    // be read.
    using Read = std::variant<std::monostate, std::string, Error>;
    Read read(const std::string& path) const;
    Read readFromDisk(const std::string& path) const;

    std::filesystem::path root_;
    bool onDisk_ = false;
    std::map<std::string, std::string, std::less<>> texts_;
    struct Entry {
        bool found = false;
        std::optional<JsonNode> root;
        std::size_t bytes = 0;
    };
    // Every file asked for so far; map nodes never move, so handed-out trees stay valid.
    std::map<std::string, Entry, std::less<>> parsed_;
};

}  // namespace velorin
