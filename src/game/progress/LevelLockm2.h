#pragma once

#include "platform/engine/behaviour.h"

/// Each time its object is enabled, stores the unlock marker of level numbers 0 to 4.
class LevelLockm2 : public velorin::BehaviourClass<LevelLockm2> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onEnable() override;
};
