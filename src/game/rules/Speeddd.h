#pragma once

#include "game/rules/speed_zone.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// A speed-limit zone that reacts while the vehicle is faster than its limit.
class Speeddd : public velorin::BehaviourClass<Speeddd> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef Car;
    velorin::ObjectRef image;
    velorin::ObjectRef endspeed;
    velorin::ObjectRef Dp;
    velorin::ComponentRef<velorin::Label> mytext;
    int SpeedLimit = 0;

    /// One second after a reaction, hides `Dp`.
    velorin::Routine limit();

protected:
    void onFrame() override;

private:
    LimitDeadlines deadlines_;
};
