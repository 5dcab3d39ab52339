#pragma once

#include "platform/engine/behaviour.h"

/// A camera turntable: turns its object about its own vertical at `speed` degrees a second.
class camrotan : public velorin::BehaviourClass<camrotan> {
public:
    static const velorin::ClassInfo& describe();

    float speed = 0;

protected:
    void onFrame() override;
};
