/*
 * Leaves the storing to storeUnlockMarker, which LevelLockm2 also calls with a different pair of
 * bounds.
 */
#include "game/progress/LevelLock.h"

#include "game/progress/unlock_marker.h"

const velorin::ClassInfo& LevelLock::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<LevelLock>("LevelLock").build();
    return info;
}

void LevelLock::onEnable() { storeUnlockMarker(*this, 5, 9); }
