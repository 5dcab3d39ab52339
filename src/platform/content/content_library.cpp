/*
 * Turns scene files into a checked set of blueprints and builds live scenes from it by name. The
 * ways of opening a library differ in where the text comes from: each prepares a ContentFiles and
 * a list of scene paths, then hands both to load. There the reader and a trial build add to one
 * shared ProblemList, and a library comes out only when that list stays empty. Later calls just
 * look names up in the shared map. checkContent goes through the same opening functions, printing
 * errors and adding up totals.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/content/content_files.h"
#include "platform/content/scene_reader.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// Where a check's problem points: at the field it blames when the scene sets it, else at the
// component.
SourcePlace placeOf(const ComponentPlan& component, const CheckProblem& problem) {
    // An empty field name means the problem does not concern one particular field.
    if (problem.field.empty()) return component.place;
    const FieldSetting* setting = component.find(problem.field);
    // A field that the scene does not set has no line of its own to point at.
    return setting ? setting->place : component.place;
}

// Builds a checked scene once, dormant, to run the checks that need the finished objects
// (a button's call names an operation of a component on its target).
void checkBuilt(const SceneBlueprint& blueprint, Engine& engine,
                const std::vector<std::string>& fileNames, ProblemList& problems) {
    Scene scene(engine, "check");
    // The whole scene is built before the first check, because a check may look at another object.
    // `made` must list the components in the order of the loops below, object by object: `next`
    // advances in step with the plans, and any other order would pin a problem on the wrong
    // component.
    const std::vector<Component*> made = blueprint.build(scene);
    auto next = made.begin();
    for (const ObjectPlan& object : blueprint.objects) {
        for (const ComponentPlan& component : object.components) {
            const Component& built = **next++;
            const CheckResult checked = ClassRegistry::shared().check(built);
            if (checked) continue;
            // `place.file` is an index into `fileNames`, so the problem is reported against the
            // file where the blamed text stands, which need not be the scene file being loaded.
            const SourcePlace place = placeOf(component, checked.problem());
            problems.add(fileNames[static_cast<std::size_t>(place.file)], place.line,
                         built.object().path() + ": " + checked.problem().text(component.info->name));
        }
    }
}

}  // namespace

Result<ContentLibrary> ContentLibrary::open(const fs::path& root) {
    std::error_code error;
    // With the error_code overload, a path that is missing or cannot be examined counts as no
    // folder instead of throwing.
    if (!fs::is_directory(root / "scenes", error))
        return Error{root.generic_string() +
                     ": not a content folder (it has no scenes/ folder)"};
    ContentFiles files = ContentFiles::folder(root);
    return load(files, files.sceneFiles());
}

Result<ContentLibrary> ContentLibrary::openScene(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return Error{file.generic_string() + ": no such scene file"};
    fs::path root = file.parent_path();
    fs::path relative = file.filename();
    // `content/scenes/start.json` becomes root `content` and relative path `scenes/start.json`, so
    // paths written in the file resolve as they do when the whole folder is opened.
    if (root.filename() == "scenes") {
        relative = "scenes" / relative;
        root = root.parent_path();
    }
    // A bare `start.json` or `scenes/start.json` leaves the root empty, which stands for the
    // current folder.
    ContentFiles files = ContentFiles::folder(root.empty() ? "." : root);
    return load(files, {relative.generic_string()});
}

Result<ContentLibrary> ContentLibrary::fromText(std::string_view fileName, std::string_view text) {
    ContentFiles files = ContentFiles::memory({{std::string(fileName), std::string(text)}});
    return load(files, {std::string(fileName)});
}

Result<ContentLibrary> ContentLibrary::fromMemory(
    std::map<std::string, std::string, std::less<>> texts) {
    ContentFiles files = ContentFiles::memory(std::move(texts));
    return load(files, files.sceneFiles());
}

Result<ContentLibrary> ContentLibrary::load(ContentFiles& files,
                                            const std::vector<std::string>& sceneFiles) {
    ProblemList problems;
    std::vector<std::string> fileNames;
    SceneReader reader(files, fileNames, problems);
    // Made at first need and then reused for every trial build of this load.
    std::optional<Engine> engine;
    auto scenes = std::make_shared<Scenes>();
    for (const std::string& file : sceneFiles) {
        SceneBlueprint blueprint = reader.read(file);
        // A scene with problems would only repeat them as failed checks.
        if (reader.clean()) {
            if (!engine) engine.emplace();
            checkBuilt(blueprint, *engine, fileNames, problems);
        }
        // The file's stem is the scene's name: `scenes/start.json` is stored as `start`.
        scenes->insert_or_assign(fs::path(file).stem().string(), std::move(blueprint));
    }
    // Tested only after the loop, so that one run reports the problems of all the files.
    // Blueprints stored from faulty scenes are dropped together with the map.
    if (!problems.empty()) return Error{problems.text()};
    return ContentLibrary(std::move(scenes));
}

// An unknown name returns the error before `into` is touched.
Status ContentLibrary::build(std::string_view name, Scene& into) const {
    const auto found = scenes_->find(name);
    if (found == scenes_->end())
        return Error{"there is no scene \"" + std::string(name) + "\" (no scenes/" +
                     std::string(name) + ".json)"};
    (void)found->second.build(into);
    return {};
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, blueprint] : *scenes_) names.push_back(name);
    return names;
}

std::size_t ContentLibrary::objectCount(std::string_view name) const {
    const auto found = scenes_->find(name);
    return found == scenes_->end() ? 0 : found->second.objects.size();
}

namespace {

// A folder whose scenes are all fine may still miss one that the game needs by name.
bool hasScenes(const fs::path& folder, const ContentLibrary& library,
               std::span<const std::string_view> required, std::ostream& out) {
    const std::vector<std::string> names = library.sceneNames();
    bool complete = true;
    for (const std::string_view name : required) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        out << (folder / "scenes" / (std::string(name) + ".json")).string()
            << ": no such scene file, and the game loads the scene \"" << name << "\"\n";
        // The loop goes on, so that one run names every missing scene.
        complete = false;
    }
    return complete;
}

}  // namespace

int checkContent(std::span<const fs::path> paths, std::ostream& out,
                 std::span<const std::string_view> requiredScenes, const FolderCheck& folderCheck) {
    std::size_t scenes = 0;
    std::size_t objects = 0;
    bool ok = true;
    for (const fs::path& path : paths) {
        std::error_code error;
        // Anything that is not a folder, a missing path included, goes to openScene, which words
        // the error.
        const bool folder = fs::is_directory(path, error);
        const Result<ContentLibrary> library =
            folder ? ContentLibrary::open(path) : ContentLibrary::openScene(path);
        if (!library) {
            out << library.error().message << "\n";
            ok = false;
            // A path that fails to open does not keep the remaining ones from being checked.
            continue;
        }
        if (folder && !hasScenes(path, library.value(), requiredScenes, out))
            ok = false;
        if (folder && folderCheck) {
            if (const Status checked = folderCheck(path); !checked) {
                out << checked.error().message << "\n";
                ok = false;
            }
        }
        for (const std::string& name : library->sceneNames()) {
            ++scenes;
            objects += library->objectCount(name);
        }
    }
    // The totals leave out paths that failed to open, so they are printed only when nothing went
    // wrong. An empty list of paths counts as success with zero totals.
    if (ok) out << "ok: " << scenes << " scenes, " << objects << " objects\n";
    return ok ? 0 : 1;
}

}  // namespace velorin
