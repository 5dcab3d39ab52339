#include "game/frontend/mainmenu.h"

int mainmenu::levlno = 0;

const velorin::ClassInfo& mainmenu::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<mainmenu>("mainmenu").build();
    return info;
}
