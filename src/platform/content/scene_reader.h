#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/content/content_files.h"
#include "platform/content/json_node.h"
#include "platform/content/problem_list.h"
#include "platform/content/scene_blueprint.h"

namespace velorin {

/// Reads one scene file, with the files it includes and the templates it instantiates, into a
/// blueprint whose references are resolved, adding every problem it finds to a list. A
/// blueprint with problems is still safe to build: what is wrong is left out or left empty.
class SceneReader {
public:
    /// How many files deep includes and template instances may nest.
    static constexpr std::size_t kMaxNesting = 16;
    /// How many objects one scene may make, templates and includes counted.
    static constexpr std::size_t kMaxObjects = 50'000;
    /// How many bytes of files one scene may read, counting a file each time it is included or
    /// instantiated.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    /// A reader of `files` that names each file it reads by its index in `fileNames`.
    SceneReader(ContentFiles& files, std::vector<std::string>& fileNames, ProblemList& problems);

    /// The blueprint of the scene file at `path` (relative to the content root).
    SceneBlueprint read(const std::string& path);
    /// True when the last scene read had no problems.
    bool clean() const { return clean_; }

private:
    // The file being read, and the path that "./" stands for in it.
    struct Context {
        std::string file;
        std::int32_t fileId;
        std::string base;
    };
    // A name given to a template's root by its instance.
    struct GivenName {
        std::string name;
        std::int32_t fileId;
        int line;
    };

    Context contextOf(const std::string& file, std::string base);
    std::int32_t fileId(const std::string& file);
    void report(std::int32_t file, int line, std::string_view where, std::string_view what);
    void report(const Context& at, int line, std::string_view where, std::string_view what) {
        report(at.fileId, line, where, what);
    }

    bool nestedTooDeep(const Context& at, int line, std::string_view where, std::string_view what);
    bool overBudget(const Context& at, int line, std::string_view where, std::size_t bytes);
    void readFile(const Context& at);
    void reserveObjects(std::size_t count);
    void readIncludes(const JsonNode& list, const Context& at);
    const Result<std::string>& resolved(const std::string& from, const std::string& target);
    void readObject(const JsonNode& node, std::int32_t parent, const Context& at,
                    std::size_t position);
    std::int32_t readPlain(const JsonNode& node, std::int32_t parent, const Context& at,
                           std::size_t position, const GivenName* given);
    void readInstance(const JsonNode& node, std::int32_t parent, const Context& at,
                      std::size_t position);
    void readOverrides(std::int32_t root, const JsonNode& set, const Context& at);
    void readOverride(std::int32_t target, const JsonMember& entry, const Context& at);
    void readComponents(std::int32_t object, const JsonNode& list, const Context& at);
    void readComponent(std::int32_t object, const JsonNode& node, const Context& at);
    void readField(std::int32_t object, std::size_t component, const JsonMember& member,
                   const Context& at);
    void readChildren(std::int32_t object, const JsonNode& list, const Context& at);
    bool readProperty(std::int32_t object, const JsonMember& member, const Context& at);
    std::int32_t addObject(std::int32_t parent, std::string name, std::int32_t file, int line,
                           std::size_t position);
    // The path of `object`; empty for the scene root (-1).
    const std::string& pathOf(std::int32_t object) const;
    std::int32_t findBelow(std::int32_t root, std::string_view relative) const;

    void resolveReferences();
    void resolve(std::int32_t object, ComponentPlan& component, FieldSetting& setting);
    void checkRequired(std::int32_t object, std::size_t component);

    ContentFiles& files_;
    std::vector<std::string>& fileNames_;
    std::unordered_map<std::string, std::int32_t> fileIds_;
    std::unordered_map<std::string, std::int32_t> idsByPath_;
    // Include paths as written in a file, resolved from that file.
    std::unordered_map<std::string, Result<std::string>> resolved_;
    ProblemList& problems_;
    std::size_t problemsBefore_ = 0;
    bool clean_ = true;

    SceneBlueprint scene_;
    std::vector<std::string> paths_;
    std::vector<std::vector<std::int32_t>> children_;
    std::unordered_map<std::string, std::int32_t> byPath_;
    // Fields whose written value was refused: already reported, so not "missing" as well.
    std::set<std::tuple<std::int32_t, std::size_t, const FieldEntry*>> rejected_;
    std::vector<std::string> including_;
    std::vector<std::string> instantiating_;
    // Past a limit the rest of the scene is left unread, so hostile content ends at once.
    bool stopped_ = false;
    std::size_t bytesRead_ = 0;
};

}  // namespace velorin
