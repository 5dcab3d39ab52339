#include "game/lesson/gameplay.h"

velorin::ComponentRef<gameplay> gameplay::GM;
int gameplay::Count = 0;
int gameplay::i = 0;
bool gameplay::homecal = false;

const velorin::ClassInfo& gameplay::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<gameplay>("gameplay").build();
    return info;
}
