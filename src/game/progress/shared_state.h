#pragma once

// Where the statics that scenes hand each other live for the run of the process. Each is also
// a static member of the class that owns it by name (`mainmenu::levlno` is
// `shared::levelNumber`); rooms that do not own one reach it here.

#include "game/progress/lesson_stage.h"
#include "platform/engine/object_ref.h"

namespace shared {

/// `mainmenu::levlno`: the level number being played or about to be.
inline int levelNumber = 0;
/// `gameplay::homecal`: the menu opens on its mode panel.
inline bool returnToModes = false;
/// `gameplay::GM`: the lesson controller of the loaded lesson scene.
inline velorin::ComponentRef<LessonStage> lessonController;
/// `gameplay::Count`: position in the lesson's control-scheme cycle.
inline int schemeCycle = 0;
/// `gameplay::i`: the lesson number on the lesson label.
inline int shownLessonNumber = 0;
/// `VehicleSelection::_index`: the selected showroom vehicle.
inline int selectedVehicle = 0;
/// `VehicleSelection::chosen`: the owned vehicle the player last chose to drive.
inline int chosenVehicle = 0;
/// `garageallmode::i`: the jeep on show.
inline int jeepOnShow = 0;
/// `garageallmode::jeepplayer`: the jeep slot last shown as owned or bought.
inline int jeepPlayer = 0;

}  // namespace shared

/// Puts every static that scenes share back to its value at process start, as a fresh run.
void resetSharedState();
