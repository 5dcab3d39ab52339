/*
 * Adds the lesson controller, LessonVolumes and FreeRide to the registry the caller passes in,
 * keeping no state.
 */
#include "game/lesson/lesson_classes.h"

#include "game/lesson/FreeRide.h"
#include "game/lesson/LessonVolumes.h"
#include "game/lesson/gameplay.h"
#include "platform/engine/class_registry.h"

void registerLessonClasses(velorin::ClassRegistry& registry) {
    registry.add<gameplay>();
    registry.add<LessonVolumes>();
    registry.add<FreeRide>();
}
