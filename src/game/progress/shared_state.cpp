/*
 * Repeats the initial values from shared_state.h by hand, so a static added there needs a line
 * here too.
 */
#include "game/progress/shared_state.h"

void resetSharedState() {
    shared::levelNumber = 0;
    shared::returnToModes = false;
    shared::lessonController = {};
    shared::schemeCycle = 0;
    shared::shownLessonNumber = 0;
    shared::selectedVehicle = 0;
    shared::chosenVehicle = 0;
    shared::jeepOnShow = 0;
    shared::jeepPlayer = 0;
}
