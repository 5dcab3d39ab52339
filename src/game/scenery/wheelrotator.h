#pragma once

#include "platform/engine/behaviour.h"

/// A wheel spinner: the same turn as Rotation, with its fields in the wheel's own order.
class wheelrotator : public velorin::BehaviourClass<wheelrotator> {
public:
    static const velorin::ClassInfo& describe();

    float speed = 0;
    bool x = false;
    bool y = false;
    bool z = false;

protected:
    void onFrame() override;
};
