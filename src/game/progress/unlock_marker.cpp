/*
 * Records progress by writing 1 to the marker one above the current level number, provided that
 * level lies in the caller's range.
 */
#include "game/progress/unlock_marker.h"

#include <string>

#include "game/progress/level_number.h"
#include "game/progress/shared_state.h"
#include "game/progress/store_keys.h"
#include "platform/engine/engine.h"

void storeUnlockMarker(const velorin::Behaviour& marker, int firstLevel, int lastLevel) {
    const int level = shared::levelNumber;
    if (!validLevelNumber(level)) {
        marker.reportAuthoringError("level number " + std::to_string(level) +
                                    " is outside 0 to 39");
        return;
    }
    // Both ends count: with the range 0 to 9, level 9 writes "l10", while level 10 writes nothing
    // and reports nothing.
    if (level >= firstLevel && level <= lastLevel)
        write(marker.engine().store(), keys::unlockMarker(level + 1), 1);
}
