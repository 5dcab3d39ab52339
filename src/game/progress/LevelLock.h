#pragma once

#include "platform/engine/behaviour.h"

/// Each time its object is enabled, stores the unlock marker of level numbers 5 to 9.
class LevelLock : public velorin::BehaviourClass<LevelLock> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onEnable() override;
};
