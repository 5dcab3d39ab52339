#pragma once

#include "game/rules/speed_zone.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// A speed-limit zone that reacts while the vehicle is slower than its limit.
class spd : public velorin::BehaviourClass<spd> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef Car;
    velorin::ObjectRef image;
    velorin::ObjectRef dp3;
    velorin::ObjectRef dpcube;
    velorin::ComponentRef<velorin::Label> mytext;
    int SpeedLimit = 0;

    /// One second after a reaction, hides `dp3`.
    velorin::Routine limit();

protected:
    void onFrame() override;

private:
    LimitDeadlines deadlines_;
};
