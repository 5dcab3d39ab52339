#pragma once

#include "platform/engine/behaviour.h"

/// Loads the lesson scene as soon as its object starts.
class loading : public velorin::BehaviourClass<loading> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onStart() override;
};
