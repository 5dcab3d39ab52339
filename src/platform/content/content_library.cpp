/*
 * Reads scene files into blueprints, checks them by building them, and builds scenes from the
 * blueprints on request. The ways to open a library differ only in where the text comes from and
 * which files count as scenes; they meet in load(), which goes through all the files before it
 * fails. With a loader engine, the scenes built for checking move into that engine's CheckedScenes
 * service, and build() takes each out again at most once. The shared scene map is also the key to
 * that service, so copies of a library find the same kept scenes.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <memory>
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
    if (problem.field.empty()) return component.place;
    const FieldSetting* setting = component.find(problem.field);
    return setting ? setting->place : component.place;
}

// Builds a scene, dormant, to run the checks that need the finished objects (a button's call
// names an operation of a component on its target).
void checkBuilt(const SceneBlueprint& blueprint, Scene& scene,
                const std::vector<std::string>& fileNames, ProblemList& problems) {
    // The loops below rely on the components coming back in plan order, object by object. `next`
    // must advance once per plan, passed or failed, or every later check would be paired with the
    // wrong component.
    const std::vector<Component*> made = blueprint.build(scene);
    auto next = made.begin();
    for (const ObjectPlan& object : blueprint.objects) {
        for (const ComponentPlan& component : object.components) {
            const Component& built = **next++;
            const CheckResult checked = ClassRegistry::shared().check(built);
            if (checked) continue;
            // place.file is an index into fileNames, so the blueprint and the list must come from
            // the same load.
            const SourcePlace place = placeOf(component, checked.problem());
            problems.add(fileNames[static_cast<std::size_t>(place.file)], place.line,
                         built.object().path() + ": " + checked.problem().text(component.info->name));
        }
    }
}

// The scenes that libraries built for their checks in the engine that loads them, each kept
// until the first load of its name. A library is known by its shared scenes; holding them
// weakly keeps a library gone from passing for a new one.
class CheckedScenes {
public:
    void keep(const std::shared_ptr<const void>& library, std::unique_ptr<Scene> scene) {
        // Scenes of libraries gone can no longer be asked for.
        std::erase_if(kept_, [](const Kept& k) { return k.library.expired(); });
        // Stored as a weak pointer, so a kept scene does not hold its library's blueprints in
        // memory.
        kept_.push_back({library, std::move(scene)});
    }
    std::unique_ptr<Scene> take(const std::shared_ptr<const void>& library, std::string_view name) {
        const auto same = [&](const Kept& k) {
            // Neither owner ordering before the other means one control block, hence one library
            // or a copy of it. The test also works on an expired pointer, and the block stays
            // allocated while a weak pointer refers to it, so a new library cannot be mistaken for
            // it.
            return !k.library.owner_before(library) && !library.owner_before(k.library) &&
                   k.scene->name() == name;
        };
        const auto found = std::find_if(kept_.begin(), kept_.end(), same);
        if (found == kept_.end()) return nullptr;
        // Moved out before the erase, which would destroy the scene along with its entry. A second
        // take of the same name returns null.
        std::unique_ptr<Scene> scene = std::move(found->scene);
        kept_.erase(found);
        return scene;
    }

private:
    struct Kept {
        std::weak_ptr<const void> library;
        std::unique_ptr<Scene> scene;
    };
    std::vector<Kept> kept_;
};

}  // namespace

Result<ContentLibrary> ContentLibrary::open(const fs::path& root, Engine* loader) {
    // With an error code the query answers false instead of throwing, so a folder that cannot be
    // examined gets the same message as an absent one.
    std::error_code error;
    if (!fs::is_directory(root / "scenes", error))
        return Error{root.generic_string() +
                     ": not a content folder (it has no scenes/ folder)"};
    ContentFiles files = ContentFiles::folder(root);
    return load(files, files.sceneFiles(), loader);
}

Result<ContentLibrary> ContentLibrary::openScene(const fs::path& file, Engine* loader) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return Error{file.generic_string() + ": no such scene file"};
    // For game/scenes/start.json the root becomes `game` and the relative path scenes/start.json,
    // so templates beside scenes/ can be found. For a bare start.json the parent is empty, and "."
    // stands in for it below.
    fs::path root = file.parent_path();
    fs::path relative = file.filename();
    if (root.filename() == "scenes") {
        relative = "scenes" / relative;
        root = root.parent_path();
    }
    ContentFiles files = ContentFiles::folder(root.empty() ? "." : root);
    return load(files, {relative.generic_string()}, loader);
}

Result<ContentLibrary> ContentLibrary::fromText(std::string_view fileName, std::string_view text,
                                                Engine* loader) {
    ContentFiles files = ContentFiles::memory({{std::string(fileName), std::string(text)}});
    return load(files, {std::string(fileName)}, loader);
}

Result<ContentLibrary> ContentLibrary::fromMemory(
    std::map<std::string, std::string, std::less<>> texts, Engine* loader) {
    ContentFiles files = ContentFiles::memory(std::move(texts));
    return load(files, files.sceneFiles(), loader);
}

Result<ContentLibrary> ContentLibrary::load(ContentFiles& files,
                                            const std::vector<std::string>& sceneFiles,
                                            Engine* loader) {
    ProblemList problems;
    std::vector<std::string> fileNames;
    SceneReader reader(files, fileNames, problems);
    // Made for the first scene that needs it and reused for the rest. Each scene checked in it
    // dies at the end of its own loop pass, so none outlives the engine.
    std::optional<Engine> own;
    std::vector<std::unique_ptr<Scene>> checked;
    auto scenes = std::make_shared<Scenes>();
    for (const std::string& file : sceneFiles) {
        SceneBlueprint blueprint = reader.read(file);
        const std::string name = fs::path(file).stem().string();
        // A scene with problems would only repeat them as failed checks.
        if (reader.clean()) {
            Engine& engine = loader ? *loader : own ? *own : own.emplace();
            auto scene = std::make_unique<Scene>(engine, name);
            checkBuilt(blueprint, *scene, fileNames, problems);
            if (loader) checked.push_back(std::move(scene));
        }
        // The blueprint is moved only after checkBuilt() has read it. One with problems is stored
        // too, but the error return below discards the whole map.
        scenes->insert_or_assign(name, std::move(blueprint));
    }
    // Returns before anything reaches the loader's service, so a library that fails to open leaves
    // no kept scenes behind.
    if (!problems.empty()) return Error{problems.text()};
    if (loader) {
        CheckedScenes& kept = loader->service<CheckedScenes>();
        // Must come before `scenes` is moved into the result, since the pointer is the identity
        // that build() later presents to take().
        for (std::unique_ptr<Scene>& scene : checked) kept.keep(scenes, std::move(scene));
    }
    return ContentLibrary(std::move(scenes));
}

Status ContentLibrary::build(std::string_view name, Scene& into) const {
    const auto found = scenes_->find(name);
    if (found == scenes_->end())
        return Error{"there is no scene \"" + std::string(name) + "\" (no scenes/" +
                     std::string(name) + ".json)"};
    // Looks in the engine of `into`, so loading into an engine other than the loader finds nothing
    // here and builds from the blueprint. A scene that takeOver() refuses is dropped when this
    // statement ends, and the blueprint is used as well.
    if (const std::unique_ptr<Scene> checked = into.engine().service<CheckedScenes>().take(scenes_, name);
        checked && into.takeOver(*checked))
        return {};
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
    // Goes on after a missing scene so that one run names them all.
    for (const std::string_view name : required) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        out << (folder / "scenes" / (std::string(name) + ".json")).string()
            << ": no such scene file, and the game loads the scene \"" << name << "\"\n";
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
        const bool folder = fs::is_directory(path, error);
        const Result<ContentLibrary> library =
            folder ? ContentLibrary::open(path) : ContentLibrary::openScene(path);
        if (!library) {
            out << library.error().message << "\n";
            ok = false;
            // Without a library there are no scenes to count, and the folder's further checks are
            // skipped; the remaining paths are still checked.
            continue;
        }
        // Required scenes are asked of folders only; a single scene file is not expected to
        // contain the others.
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
    // The totals appear only when every path passed. With no paths at all this prints zero counts
    // and succeeds.
    if (ok) out << "ok: " << scenes << " scenes, " << objects << " objects\n";
    return ok ? 0 : 1;
}

}  // namespace velorin
