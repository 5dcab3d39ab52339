#include "game/progress/unlock_marker.h"

#include <string>

#include "game/frontend/mainmenu.h"
#include "game/progress/level_number.h"
#include "game/progress/progress_keys.h"
#include "platform/engine/engine.h"

void storeUnlockMarker(const velorin::Behaviour& marker, int firstLevel, int lastLevel) {
    const int level = mainmenu::levlno;
    if (!validLevelNumber(level)) {
        marker.reportAuthoringError("level number " + std::to_string(level) +
                                    " is outside 0 to 39");
        return;
    }
    if (level >= firstLevel && level <= lastLevel)
        marker.engine().store().setInt(unlockMarkerKey(level + 1), 1);
}
