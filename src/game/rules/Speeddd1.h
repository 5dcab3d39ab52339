#pragma once

#include "game/rules/speed_zone.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// A speed-limit zone that reacts while the vehicle is faster than its limit.
class Speeddd1 : public velorin::BehaviourClass<Speeddd1> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef Car;
    velorin::ObjectRef image;
    velorin::ObjectRef endspeed;
    velorin::ObjectRef dp2;
    velorin::ComponentRef<velorin::Label> mytext;
    int SpeedLimit = 0;

    /// One second after a reaction, hides `dp2`.
    velorin::Routine limit();

protected:
    void onFrame() override;

private:
    LimitDeadlines deadlines_;
};
