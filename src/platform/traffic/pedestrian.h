#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"
#include "platform/physics/box_trigger.h"
#include "platform/traffic/crossing.h"
#include "platform/roads/polyline.h"

namespace velorin {

/// A figure that walks a path of pavement and crossings at `speed`, swinging the children it
/// names as limbs (`armL`, `armR`, `legL`, `legR`: each turns about its own x). It waits at
/// the kerb until a crossing on its way is open and no car comes up to it too fast to stop,
/// and registers on the crossing while it is on it. A trigger on the same object that the
/// game switches off (a car touched it: the hit counts once) makes it stand still from then on.
class Pedestrian : public BehaviourClass<Pedestrian> {
public:
    /// The class "pedestrian" with its fields `path` (x, z pairs in its parent's frame), `loop` (bool),
    /// `speed` (m/s) and `swing` (degrees).
    static const ClassInfo& describe();

    /// Where it stands in the world, as of its last step.
    Vec3 position() const { return where_; }
    /// True while it is on a crossing.
    bool crossing() const { return on_.get() != nullptr; }
    /// True once it has been knocked and stands still.
    bool knocked() const { return knocked_; }
    /// How far along its path it is, metres.
    float along() const { return along_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    struct Leg {
        float from = 0;
        float to = 0;
        ComponentRef<Crossing> crossing;
    };
    void findLegs();
    const Leg* legAt(float along) const;
    bool mayWalkOn(float next) const;
    bool carComing(const Crossing& crossing) const;
    void walk(float metres);
    void swingLimbs();
    void setCrossing(const ComponentRef<Crossing>& crossing);

    std::vector<float> path_;
    bool loop_ = true;
    float speed_ = 1.3f;
    float swing_ = 30;
    Polyline way_;
    // The height it walks its way at: where it stood at the start.
    float height_ = 0;
    std::vector<Leg> legs_;
    std::vector<ObjectRef> limbs_;
    ComponentRef<Crossing> on_;
    float along_ = 0;
    float phase_ = 0;
    bool knocked_ = false;
    bool walking_ = false;
    Vec3 where_;
    ComponentRef<BoxTrigger> body_;
};

}  // namespace velorin
