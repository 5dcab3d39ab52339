#pragma once

#include "platform/engine/behaviour.h"

/// The main menu.
class mainmenu : public velorin::BehaviourClass<mainmenu> {
public:
    static const velorin::ClassInfo& describe();

    /// Level number of the lesson being played or about to be played, 0 to 39.
    static int levlno;
};
