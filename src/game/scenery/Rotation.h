#pragma once

#include "platform/engine/behaviour.h"

/// A spinner that turns its object about its own chosen axes at `speed` degrees a second.
class Rotation : public velorin::BehaviourClass<Rotation> {
public:
    static const velorin::ClassInfo& describe();

    bool x = false;
    bool y = false;
    bool z = false;
    float speed = 0;

protected:
    void onFrame() override;
};
