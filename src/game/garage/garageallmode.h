#pragma once

#include "platform/engine/behaviour.h"

/// The jeep garage.
class garageallmode : public velorin::BehaviourClass<garageallmode> {
public:
    static const velorin::ClassInfo& describe();

    /// The jeep on show, 0 to 3; kept when the garage's scene is loaded again.
    static int i;
    /// The jeep slot last shown as owned or last bought.
    static int jeepplayer;
};
