#include "game/progress/shared_state.h"

#include "game/frontend/mainmenu.h"
#include "game/garage/VehicleSelection.h"
#include "game/garage/garageallmode.h"
#include "game/lesson/gameplay.h"

void resetSharedState() {
    mainmenu::levlno = 0;
    gameplay::GM = {};
    gameplay::Count = 0;
    gameplay::i = 0;
    gameplay::homecal = false;
    VehicleSelection::_index = 0;
    VehicleSelection::chosen = 0;
    garageallmode::i = 0;
    garageallmode::jeepplayer = 0;
}
