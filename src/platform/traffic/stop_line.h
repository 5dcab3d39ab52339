#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class Junction;

/// Where traffic waits: a line across the lanes of one approach, `width` metres long, facing
/// the way traffic drives (its object's +z). Traffic holds at it while any object of
/// `redWhile` is shown (the red and amber lamps of a signal head); with `mustStop` every car
/// stops dead at it first; with a `junction`, a car goes on only when that junction is clear.
class StopLine : public BehaviourClass<StopLine> {
public:
    /// The class "stopline" with its fields `width` (metres), `redWhile` (objects),
    /// `mustStop` (bool) and `junction` (an object with a junction).
    static const ClassInfo& describe();

    /// The middle of the line.
    Vec3 centre() const { return object().worldPosition(); }
    /// The way traffic crosses it.
    Vec3 facing() const;
    /// Half its length across the lanes, metres.
    float halfWidth() const { return width_ / 2; }
    /// True while one of its lamps shows red or amber.
    bool red() const;
    /// True when cars stop dead at it before going on.
    bool mustStop() const { return mustStop_; }
    /// The junction behind it, or null.
    Junction* junction() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float width_ = 3.5f;
    std::vector<ObjectRef> redWhile_;
    bool mustStop_ = false;
    ObjectRef junction_;
};

}  // namespace velorin
