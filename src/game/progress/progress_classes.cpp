/*
 * Adds the two unlock-marker classes to the class registry that the caller hands in.
 */
#include "game/progress/progress_classes.h"

#include "game/progress/LevelLock.h"
#include "game/progress/LevelLockm2.h"
#include "platform/engine/class_registry.h"

void registerProgressClasses(velorin::ClassRegistry& registry) {
    registry.add<LevelLock>();
    registry.add<LevelLockm2>();
}
