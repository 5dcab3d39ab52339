#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"
#include "platform/traffic/car_mover.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/junction.h"
#include "platform/traffic/lane_follower.h"
#include "platform/traffic/lane_path.h"
#include "platform/traffic/stop_line.h"

namespace velorin {

/// The driver of a traffic car: every physics step it works the car mover on the same object
/// to follow its lane at `speed`, keeping `gap` metres behind whatever is ahead in its lane
/// (traffic, pedestrians, and the cars of `yieldTo`: it stops for the player's car rather
/// than drive through it), holding at stop lines while their signal is red, stopping dead at
/// lines that ask for it, giving way until a junction is clear, and waiting before a busy
/// crossing. Stop lines and crossings are found on its lane when it starts.
class TrafficCar : public BehaviourClass<TrafficCar> {
public:
    /// The class "trafficcar" with its fields `path` (x, z pairs in the world), `loop` (bool),
    /// `speed` (km/h), `gap` (metres) and `yieldTo` (objects).
    static const ClassInfo& describe();

    /// Its lane.
    const LanePath& lane() const { return follower_.lane(); }
    /// Gives it a lane to follow from where it stands (a road network's route, say).
    void setLane(LanePath lane);
    /// How far along its lane it is, metres.
    float along() const { return follower_.along(); }
    /// The speed it keeps where nothing holds it, km/h.
    float cruiseKmh() const { return speed_; }
    /// Where it is in the world, as of its last physics step.
    Vec3 position() const { return where_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    // A place on its lane where it may have to wait.
    struct Hold {
        float at = 0;
        ComponentRef<StopLine> line;
        ComponentRef<Crossing> crossing;
        bool stoppedDead = false;
    };
    void findHolds();
    float roomAhead();
    float roomToHold(Hold& hold, float distance);
    float roomBehind(Vec3 other, float otherHalfLength) const;
    void locate();
    void releaseJunction();
    float roomAtLine(Hold& hold, float distance);
    void steerAndPedal(float room);

    std::vector<float> path_;
    bool loop_ = true;
    float speed_ = 30;
    float gap_ = 3;
    std::vector<ObjectRef> yieldTo_;
    ComponentRef<CarMover> mover_;
    LaneFollower follower_;
    std::vector<Hold> holds_;
    float stillFor_ = 0;
    ComponentRef<Junction> claimed_;
    bool inClaimed_ = false;
    Vec3 where_;
};

}  // namespace velorin
