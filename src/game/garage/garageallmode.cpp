#include "game/garage/garageallmode.h"

int garageallmode::i = 0;
int garageallmode::jeepplayer = 0;

const velorin::ClassInfo& garageallmode::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<garageallmode>("garageallmode").build();
    return info;
}
