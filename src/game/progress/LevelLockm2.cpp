/*
 * Has no fields: onEnable passes the component itself and two fixed bounds to storeUnlockMarker.
 */
#include "game/progress/LevelLockm2.h"

#include "game/progress/unlock_marker.h"

const velorin::ClassInfo& LevelLockm2::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<LevelLockm2>("LevelLockm2").build();
    return info;
}

void LevelLockm2::onEnable() { storeUnlockMarker(*this, 0, 4); }
