#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"
#include "platform/traffic/car_mover.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/junction.h"
#include "platform/traffic/lane_follower.h"
#include "platform/traffic/route_plan.h"
#include "platform/traffic/signal_finder.h"
#include "platform/traffic/stop_line.h"

namespace velorin {

/// The driver of a traffic car: every physics step it works the car mover on the same object
/// to follow its lane at `speed`, keeping `gap` metres behind whatever is ahead in its lane
/// (traffic, pedestrians, and the cars of `yieldTo`: it stops for the player's car rather
/// than drive through it), holding at stop lines while their signal is red, stopping dead at
/// lines that ask for it, giving way until a junction is clear, and waiting before a busy
/// crossing. Its lane is its `route` through the scene's road network (road nodes in order, a
/// loop when the last is the first), with the network's stop and give-way lines, or else the
/// line through `path`; stop line objects and crossings are found on its lane when it starts.
/// At the end of an open lane it pulls up and leaves the road (its object is hidden): it
/// neither stands in the junction a route may end in nor circles its last point.
class TrafficCar : public BehaviourClass<TrafficCar> {
public:
    /// The class "trafficcar" with its fields `route` (road node paths), `lane` (0 beside the
    /// centre line), `path` (x, z pairs in its parent's frame), `loop` (bool), `speed` (km/h), `gap`
    /// (metres) and `yieldTo` (objects).
    static const ClassInfo& describe();

    /// Its lane.
    const Polyline& lane() const { return follower_.lane(); }
    /// Gives it a lane to follow from where it stands (a road network's route, say).
    void setLane(Polyline lane);
    /// How far along its lane it is, metres.
    float along() const { return follower_.along(); }
    /// The speed it keeps where nothing holds it, km/h.
    float cruiseKmh() const { return speed_; }
    /// Where it is in the world, as of its last physics step.
    Vec3 position() const { return where_; }
    /// True while it comes up to `crossing` too fast to stop before it at a comfortable rate:
    /// someone about to step on waits for it.
    bool cannotStopBefore(const Crossing& crossing) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    // A place on its lane where it may have to wait: a stop line object, a crossing or a line
    // of the road network.
    struct Hold {
        float at = 0;
        ComponentRef<StopLine> line;
        ComponentRef<Crossing> crossing;
        std::optional<RouteStop> road;
        bool stoppedDead = false;
        ComponentRef<SignalHead> signal;
    };
    // The inside of a junction that a line leads into, and what its claims are known by.
    struct Area {
        const void* key = nullptr;
        Vec3 middle;
        float radius = 0;
    };
    void findHolds();
    void followRoute();
    float roomAhead();
    float roomToHold(Hold& hold, float distance);
    float roomBehind(Vec3 other, float otherHalfLength) const;
    void locate();
    void releaseJunction();
    float roomAtLine(Hold& hold, float distance);
    float roomAtRoad(Hold& hold, float distance);
    float roomToWait(Hold& hold, float distance, bool red, bool mustStop, std::optional<Area> area);
    bool areaBusy(const Area& area) const;
    void steerAndPedal(float room);
    bool reachedTheEnd() const;

    std::vector<std::string> route_;
    int lane_ = 0;
    std::vector<float> path_;
    bool loop_ = true;
    float speed_ = 30;
    float gap_ = 3;
    std::vector<ObjectRef> yieldTo_;
    ComponentRef<CarMover> mover_;
    LaneFollower follower_;
    std::vector<Hold> holds_;
    float stillFor_ = 0;
    std::optional<Area> claimed_;
    bool inClaimed_ = false;
    Vec3 where_;
};

}  // namespace velorin
