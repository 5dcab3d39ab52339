#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace velorin {

class ContentFiles;
class Engine;
class Scene;
struct SceneBlueprint;

/// A checked library of the game's scenes, read from a content root (the folder holding
/// scenes/ and templates/). Every file is parsed and checked once, when the library opens;
/// building a scene then only creates its objects. Copies share one library.
///
/// Checking a scene builds it. Opened for the engine that will load the scenes (`loader`),
/// the library builds them there and keeps each, dormant, for the first load of its name, so
/// that no scene is built twice; a library opened without one checks in an engine of its own.
class ContentLibrary {
public:
    /// Reads and checks every scene under `root`/scenes; the error lists every problem, one
    /// per line (`file:line: object path: component.field: what is wrong`).
    static Result<ContentLibrary> open(const std::filesystem::path& root, Engine* loader = nullptr);
    /// Reads and checks one scene file; its content root is the folder above scenes/ when the
    /// file lies in one, else the file's own folder.
    static Result<ContentLibrary> openScene(const std::filesystem::path& file,
                                            Engine* loader = nullptr);
    /// Reads and checks `text` as the scene file `fileName`, without touching the disk; its
    /// includes and templates do not exist.
    static Result<ContentLibrary> fromText(std::string_view fileName, std::string_view text,
                                           Engine* loader = nullptr);
    /// Reads and checks every scene directly under scenes/ of a content root held in memory,
    /// keyed by path relative to the root (`scenes/start.json`, `templates/stop.json`).
    static Result<ContentLibrary> fromMemory(std::map<std::string, std::string, std::less<>> files,
                                             Engine* loader = nullptr);

    /// Builds the scene called `name` into an empty, dormant scene, or hands over the one its
    /// checks were run on when it is kept in that scene's engine; usable as the engine's scene
    /// builder.
    Status build(std::string_view name, Scene& into) const;
    /// The names of the scenes, in order.
    std::vector<std::string> sceneNames() const;
    /// Number of objects the scene called `name` creates; 0 when there is none.
    std::size_t objectCount(std::string_view name) const;

private:
    using Scenes = std::map<std::string, SceneBlueprint, std::less<>>;

    explicit ContentLibrary(std::shared_ptr<const Scenes> scenes) : scenes_(std::move(scenes)) {}
    static Result<ContentLibrary> load(ContentFiles& files, const std::vector<std::string>& scenes,
                                       Engine* loader);

    std::shared_ptr<const Scenes> scenes_;
};

/// A check of a whole content folder beyond its scenes (its settings, say).
using FolderCheck = std::function<Status(const std::filesystem::path& folder)>;

/// What `velorin check [PATH...]` does: checks each content folder or scene file and prints
/// every problem, or "ok: N scenes, M objects"; returns the exit status (0 when all is well).
/// A content folder lacking one of `requiredScenes`, or failing `folderCheck`, is a problem
/// like any other.
int checkContent(std::span<const std::filesystem::path> paths, std::ostream& out,
                 std::span<const std::string_view> requiredScenes = {},
                 const FolderCheck& folderCheck = {});

}  // namespace velorin
