/*
 * Joins the platform's and the game's packages to the app, so that scene files, scripts and the
 * command line can reach them. Class registration fills one shared registry, and both ways into
 * the content, building scenes to play and checking folders, run it before they touch a scene
 * file. Both also read settings.json from the content folder, so a folder whose settings cannot be
 * read fails the check as it fails the opening. Failures come back as a Status or Result, or as an
 * exit status from the folder check.
 */
#include "app/game_wiring.h"

#include "game/frontend/frontend_classes.h"
#include "game/frontend/link_settings.h"
#include "game/garage/garage_classes.h"
#include "game/lesson/lesson_classes.h"
#include "game/progress/progress_classes.h"
#include "game/progress/rule_family.h"
#include "game/progress/shared_state.h"
#include "game/rules/rules_classes.h"
#include "game/scenery/scenery_classes.h"
#include "platform/adverts/house_cards.h"
#include "platform/audio/audio.h"
#include "platform/content/content_library.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_classes.h"
#include "platform/roads/roads.h"
#include "platform/traffic/traffic_classes.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_classes.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/visual/visual.h"

namespace velorin {

void registerGameClasses() {
    ClassRegistry& registry = ClassRegistry::shared();
    registerUiClasses(registry);
    registerAudioClasses(registry);
    registerVisualClasses(registry);
    registerPhysicsClasses(registry);
    registerVehicleClasses(registry);
    registerTrafficClasses(registry);
    registerRoadClasses(registry);
    registerProgressClasses(registry);
    registerLessonClasses(registry);
    registerFrontendClasses(registry);
    registerRulesClasses(registry);
    registerGarageClasses(registry);
    registerSceneryClasses(registry);
}

// Built on the first call and kept for the rest of the process, so each caller gets the same
// table. Each entry ties a script's name to a variable in shared, and the names must match what
// scripts write. The table also carries the function that resets that state.
const SharedStatics& gameStatics() {
    static const SharedStatics statics(
        {
            SharedStatics::intField<&shared::levelNumber>("mainmenu.levlno"),
            SharedStatics::boolField<&shared::returnToModes>("gameplay.homecal"),
            SharedStatics::intField<&shared::schemeCycle>("gameplay.Count"),
            SharedStatics::intField<&shared::shownLessonNumber>("gameplay.i"),
            SharedStatics::intField<&shared::selectedVehicle>("VehicleSelection._index"),
            SharedStatics::intField<&shared::chosenVehicle>("VehicleSelection.chosen"),
            SharedStatics::intField<&shared::jeepOnShow>("garageallmode.i"),
            SharedStatics::intField<&shared::jeepPlayer>("garageallmode.jeepplayer"),
        },
        &resetSharedState);
    return statics;
}

Status setVehicleSpeed(Object& vehicle, double kmh) {
    auto* controller = vehicle.get<VehicleController>();
    // Without a controller the caller gets an error naming the object's path, and no speed is set.
    if (!controller) return Error{vehicle.path() + " has no vehicle controller to set a speed on"};
    controller->setSpeedKmh(static_cast<float>(kmh));
    return {};
}

Status launch(Engine& engine) { return engine.loadSceneNow(kStartScene); }

Result<Engine::SceneBuilder> openContent(const std::filesystem::path& root, Engine* loader) {
    // Scene files name component classes, so these must be known before the library opens and
    // checks them.
    registerGameClasses();
    Result<ContentLibrary> library = ContentLibrary::open(root, loader);
    if (!library) return library.error();
    Result<LinkSettings> links = LinkSettings::read(root / "settings.json");
    if (!links) return links.error();
    // The library moves into the inner builder, which therefore owns it: scenes can still be built
    // after this function has returned.
    return withLinkSettings(std::move(links).value(),
                            [content = std::move(library).value()](std::string_view name,
                                                                   Scene& scene) {
                                return content.build(name, scene);
                            });
}

int checkContentFolders(std::span<const std::filesystem::path> paths, std::ostream& out) {
    registerGameClasses();
    // What the game reads at start besides its scenes. The house cards may be left out (the
    // advert places then show their signs alone), but a broken file is a problem.
    const FolderCheck settings = [](const std::filesystem::path& folder) -> Status {
        const Result<LinkSettings> links = LinkSettings::read(folder / "settings.json");
        // The first problem ends a folder's check, so bad link settings are told before the house
        // cards are looked at.
        if (!links) return links.error();
        const std::filesystem::path cards = folder / kHouseCardsFile;
        std::error_code error;
        // The link itself is looked at, not its target: a link to a missing file counts as present
        // and goes on to be read, while a plainly absent file passes.
        if (!std::filesystem::exists(std::filesystem::symlink_status(cards, error))) return {};
        if (const Result<HouseCards> read = HouseCards::read(cards, familyWords()); !read)
            return read.error();
        return {};
    };
    return checkContent(paths, out, kLoadedScenes, settings);
}

}  // namespace velorin
