#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// What a signal head shows.
enum class Aspect { Dark, Red, Amber, Green };

/// A traffic signal head: its lamps (children with a `lamp`) light one at a time. While any of
/// the effect objects it follows is shown (and its `lesson` is being played), it shows the most
/// restrictive of those shown (red over amber over green), so it shows what the rules switch
/// on, frame for frame; the rest of the time it cycles on its own. Drivers approaching along
/// the head's +z see it.
class SignalHead : public BehaviourClass<SignalHead> {
public:
    /// The class "signalhead" with its fields `red`, `amber`, `green` (the objects it follows,
    /// lit while each is shown), `lesson` (follow only while this object is active), and the
    /// cycle's `greentime`, `ambertime`, `allred` and `offset` in seconds.
    static const ClassInfo& describe();

    /// What the head shows now.
    Aspect aspect() const;
    /// Whether the head shows what the objects it follows say now, rather than its own cycle.
    bool following() const;

private:
    Aspect cycled() const;

    ObjectRef red_;
    ObjectRef amber_;
    ObjectRef green_;
    ObjectRef lesson_;
    float greentime_ = 10;
    float ambertime_ = 3;
    float allred_ = 2;
    float offset_ = 0;
};

}  // namespace velorin
