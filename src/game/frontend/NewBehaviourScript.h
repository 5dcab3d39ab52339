#pragma once

#include "platform/engine/behaviour.h"

/// Posts the reminder that invites the player back, each time its scene starts.
class NewBehaviourScript : public velorin::BehaviourClass<NewBehaviourScript> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onStart() override;
};
