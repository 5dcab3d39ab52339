#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// A zebra crossing: a strip of road, `length` across the road (its object's z) and `width`
/// along it (x). On the object of a zebra of a road network it lies where the zebra is painted,
/// kerb to kerb. Pedestrians step onto it only while it is open, and traffic stops before it
/// while it is open or anyone is still on it. It opens when told for a time (`letCross`, the
/// button operation `crossing.letcross` with whole seconds), while its `whileShown` object is
/// shown, or on its own for `open` seconds of every `every` seconds when `every` is above 0.
class Crossing : public BehaviourClass<Crossing> {
public:
    /// The class "crossing" with its fields `length`, `width` (metres), `every`, `open`
    /// (seconds) and `whileShown` (object), and its operation `letcross` (seconds).
    static const ClassInfo& describe();

    /// Lets pedestrians step on for `seconds` of game time from now (longer if already open).
    void letCross(float seconds);
    /// True while pedestrians may step onto it.
    bool isOpen() const;
    /// True while it is open or someone is on it: traffic must wait before it.
    bool busy() const { return isOpen() || walkers_ > 0; }
    /// True when `point` lies on the strip (on the ground plane), widened by `margin` metres.
    bool covers(Vec3 point, float margin = 0) const;
    /// The middle of the strip.
    Vec3 centre() const { return centre_; }
    /// Half the strip's extent along the road, metres.
    float halfWidth() const { return width_ / 2; }
    /// Half the strip's extent across the road, metres.
    float halfLength() const { return length_ / 2; }
    /// The direction across the road (its object's z).
    Vec3 across() const { return across_; }
    /// A pedestrian steps on or off.
    void stepOn() { ++walkers_; }
    void stepOff() {
        if (walkers_ > 0) --walkers_;
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void letcross(int seconds) { letCross(static_cast<float>(seconds)); }
    void lieOnTheRoad();

    float length_ = 7;
    float width_ = 3;
    float every_ = 0;
    float open_ = 0;
    ObjectRef whileShown_;
    Ticks openUntil_ = 0;
    int walkers_ = 0;
    Vec3 centre_;
    Vec3 across_{0, 0, 1};
};

}  // namespace velorin
