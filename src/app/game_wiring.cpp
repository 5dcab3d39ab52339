#include "app/game_wiring.h"

#include "game/frontend/frontend_classes.h"
#include "game/frontend/mainmenu.h"
#include "game/garage/VehicleSelection.h"
#include "game/garage/garage_classes.h"
#include "game/garage/garageallmode.h"
#include "game/lesson/gameplay.h"
#include "game/lesson/lesson_classes.h"
#include "game/progress/progress_classes.h"
#include "game/progress/shared_state.h"
#include "game/rules/rules_classes.h"
#include "game/scenery/scenery_classes.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/visual/visual.h"

namespace velorin {

void registerGameClasses() {
    ClassRegistry& registry = ClassRegistry::shared();
    registerUiClasses(registry);
    registerAudioClasses(registry);
    registerVisualClasses(registry);
    registerProgressClasses(registry);
    registerLessonClasses(registry);
    registerFrontendClasses(registry);
    registerRulesClasses(registry);
    registerGarageClasses(registry);
    registerSceneryClasses(registry);
}

const SharedStatics& gameStatics() {
    static const SharedStatics statics(
        {
            SharedStatics::intField<&mainmenu::levlno>("mainmenu.levlno"),
            SharedStatics::boolField<&gameplay::homecal>("gameplay.homecal"),
            SharedStatics::intField<&gameplay::Count>("gameplay.Count"),
            SharedStatics::intField<&gameplay::i>("gameplay.i"),
            SharedStatics::intField<&VehicleSelection::_index>("VehicleSelection._index"),
            SharedStatics::intField<&garageallmode::i>("garageallmode.i"),
            SharedStatics::intField<&garageallmode::jeepplayer>("garageallmode.jeepplayer"),
        },
        &resetSharedState);
    return statics;
}

Status setVehicleSpeed(Object& vehicle, double kmh) {
    auto* controller = vehicle.get<VehicleController>();
    if (!controller) return Error{vehicle.path() + " has no vehicle controller to set a speed on"};
    controller->setSpeedKmh(static_cast<float>(kmh));
    return {};
}

Status launch(Engine& engine) { return engine.loadSceneNow(kStartScene); }

Result<Engine::SceneBuilder> openContent(const std::filesystem::path& root) {
    return Error{"cannot read the scenes under " + root.string() +
                 ": this build has no scene-file reader"};
}

int checkContentFolders(std::span<const std::filesystem::path> paths, std::ostream& out) {
    (void)paths;
    out << "velorin check: this build has no content checker\n";
    return 1;
}

}  // namespace velorin
