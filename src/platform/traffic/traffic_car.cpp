/*
 * Reduces everything that may hold a car to one number, the free metres ahead of it, and turns
 * that number into pedals and steering at each physics step. Setting a lane collects the places
 * along it where the car may have to wait. Each step then refreshes the position, takes the
 * smallest room left by those places and by other road users, drives to suit it, and finally gives
 * up a junction already crossed. Cars see one another through the shared TrafficWorld, whose
 * claims let one car at a time into a junction.
 */
#include "platform/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/object.h"
#include "platform/roads/road_network_root.h"
#include "platform/traffic/path_through_pairs.h"
#include "platform/traffic/pedestrian.h"
#include "platform/traffic/traffic_world.h"

namespace velorin {

namespace {

constexpr float kStep = 1.0f / GameClock::kPhysicsRate;
// Stands for "nothing in the way". Being infinite, it survives the subtraction of lengths and gaps
// and loses every std::min, so callers need no special case.
constexpr float kNowhere = std::numeric_limits<float>::infinity();
// Half a passenger car's length, and half a walker's.
constexpr float kHalfCar = 2.2f;
constexpr float kHalfWalker = 0.3f;
// Something this close to its lane's centre line is in its lane.
constexpr float kInLane = 1.7f;
// It looks this far along its lane for what may hold it.
constexpr float kLookAhead = 60;
// It stops this short of what holds it.
constexpr float kStandOff = 0.3f;
// A dead stop lasts this long before it goes on.
constexpr float kDeadStopSeconds = 1;
constexpr float kStill = 0.1f;

// Height is ignored, and the result stays squared: compare it with a squared radius.
float flatDistanceSquared(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

const ClassInfo& TrafficCar::describe() {
    static const ClassInfo info = ClassBuilder<TrafficCar>("trafficcar")
                                      .field<&TrafficCar::route_>("route", FieldKind::StringList)
                                      .field<&TrafficCar::lane_>("lane", FieldKind::Int)
                                      .field<&TrafficCar::path_>("path", FieldKind::FloatList)
                                      .field<&TrafficCar::loop_>("loop", FieldKind::Bool)
                                      .field<&TrafficCar::speed_>("speed", FieldKind::Float)
                                      .field<&TrafficCar::gap_>("gap", FieldKind::Float)
                                      .field<&TrafficCar::yieldTo_>("yieldTo", FieldKind::ObjectList)
                                      .build();
    return info;
}

void TrafficCar::onEnable() {
    // The position is refreshed before joining, so that other cars never read one left from before
    // this car was enabled.
    locate();
    engine().service<TrafficWorld>().join(*this);
}

void TrafficCar::locate() { where_ = object().worldPosition(); }

void TrafficCar::onDisable() {
    TrafficWorld& world = engine().service<TrafficWorld>();
    world.leave(*this);
    // A claim kept by a disabled car would have no step left to release it, since releaseJunction
    // runs only from onPhysicsStep.
    if (claimed_) world.release(claimed_->key, object());
    claimed_.reset();
}

void TrafficCar::setLane(Polyline lane) {
    // The follower is built from position(), which returns the stored where_, so that must be
    // current first.
    locate();
    follower_ = LaneFollower(std::move(lane), position());
    findHolds();
}

void TrafficCar::onStart() {
    mover_ = object().get<CarMover>();
    if (!mover_) reportAuthoringError("its object has no carmover to drive");
    if (path_.size() % 2 != 0) reportAuthoringError("path needs x, z pairs: its last number is alone");
    // A lane set before the start wins over both fields, and a route wins over `path`. A route
    // that fails does not fall back to `path`: the lane stays empty and onPhysicsStep does
    // nothing.
    if (!follower_.lane().empty()) return;
    if (!route_.empty()) return followRoute();
    setLane(pathThroughPairs(path_, object(), loop_));
}

void TrafficCar::followRoute() {
    const RoadNetworkRoot* roads = findRoadNetwork(object().scene());
    if (!roads) return reportAuthoringError("route: the scene has no road network");
    Result<RoutePlan> plan = planRoute(roads->network(), route_, lane_);
    if (!plan) return reportAuthoringError("route: " + plan.error().message);
    // This comes before the loop below because setLane clears holds_, which would drop the route's
    // stops. It also moves the plan's line away, so the loop reads the lane from follower_.
    setLane(std::move(plan->line));
    const SignalFinder signals(object().scene().roots());
    for (const RouteStop& stop : plan->stops) {
        SignalHead* head = stop.kind == RouteStop::Kind::Signal
                               ? signals.facing(atHeight(follower_.lane().pointAt(stop.along)),
                                                atHeight(follower_.lane().directionAt(stop.along)))
                               : nullptr;
        holds_.push_back({stop.along, {}, {}, stop, false, head});
    }
}

void TrafficCar::findHolds() {
    holds_.clear();
    if (follower_.lane().empty()) return;
    const TrafficWorld& world = engine().service<TrafficWorld>();
    for (StopLine* line : world.stopLines()) {
        const GroundPoint centre = groundOf(line->centre());
        const float at = follower_.lane().project(centre).along;
        const float across = distance(follower_.lane().pointAt(at), centre);
        // The line must reach across the lane and face along it; between unit vectors, 0.7 allows
        // about 45 degrees. This leaves out the line of the oncoming lane.
        if (across <= line->halfWidth() && dot(groundOf(line->facing()), follower_.lane().directionAt(at)) > 0.7f)
            holds_.push_back({at, line, {}, {}, false, {}});
    }
    for (Crossing* crossing : world.crossings()) {
        const float at = follower_.lane().project(groundOf(crossing->centre())).along;
        if (crossing->covers(atHeight(follower_.lane().pointAt(at))))
            holds_.push_back({follower_.lane().wrap(at - crossing->halfWidth() - 1), {}, crossing, {}, false, {}});
    }
}

// `ahead` runs between centres, so half the crossing, half the car and the stand-off come off it.
// With the centre 20 m ahead and a half width of 2, 20 - 2 - 2.2 - 0.3 leaves 15.5 m to brake in.
bool TrafficCar::cannotStopBefore(const Crossing& crossing) const {
    const CarMover* mover = mover_.get();
    if (!mover || mover->forwardSpeed() < kStill || follower_.lane().empty()) return false;
    const float ahead = follower_.aheadInLane(position(), crossing.centre(), crossing.halfLength(), kLookAhead);
    if (ahead == kNowhere) return false;
    const float speed = mover->forwardSpeed();
    const float room = ahead - crossing.halfWidth() - kHalfCar - kStandOff;
    return room < speed * speed / (2 * LaneFollower::kComfortBraking);
}

void TrafficCar::onPhysicsStep() {
    CarMover* mover = mover_.get();
    if (!mover || follower_.lane().empty()) return;
    // Order matters from here: tracking needs the new position, and both the end test and the dead
    // stops in roomAhead read the updated stillFor_.
    locate();
    follower_.track(position());
    stillFor_ = std::abs(mover->forwardSpeed()) < kStill ? stillFor_ + kStep : 0;
    if (reachedTheEnd()) return object().hide();
    steerAndPedal(roomAhead());
    releaseJunction();
}

bool TrafficCar::reachedTheEnd() const {
    const Polyline& lane = follower_.lane();
    return !lane.loop() && stillFor_ > 0 && follower_.along() >= lane.length() - 1;
}

float TrafficCar::roomAhead() {
    const Polyline& lane = follower_.lane();
    // The lane's end is measured from the car's own position, not its front, unlike the holds
    // below.
    float room = lane.loop() ? kNowhere : lane.length() - follower_.along();
    for (Hold& hold : holds_) {
        // Measured from the front of the car: a hold 10 m ahead leaves 7.8. The front may overrun
        // a hold by up to 1 m and still be held by it.
        const float distance = follower_.ahead(hold.at) - kHalfCar;
        if (distance < -1 || distance > kLookAhead) {
            // Passed (or far off): the next time round it stops afresh.
            hold.stoppedDead = false;
            continue;
        }
        // This call may also record a dead stop or claim a junction, even when something nearer
        // already limits the room.
        room = std::min(room, roomToHold(hold, distance));
    }
    const TrafficWorld& world = engine().service<TrafficWorld>();
    for (const TrafficCar* other : world.cars())
        if (other != this) room = std::min(room, roomBehind(other->position(), kHalfCar));
    for (const ObjectRef& car : yieldTo_)
        if (const Object* player = car.get(); player && player->active())
            room = std::min(room, roomBehind(player->worldPosition(), kHalfCar));
    for (const Pedestrian* walker : world.pedestrians())
        room = std::min(room, roomBehind(walker->position(), kHalfWalker));
    return room;
}

// A car 20 m ahead with a gap of 3 leaves 20 - 2.2 - 2.2 - 3 = 12.6 m. The result is negative when
// the other is closer than the gap.
float TrafficCar::roomBehind(Vec3 other, float otherHalfLength) const {
    return follower_.aheadInLane(position(), other, kInLane, kLookAhead) - kHalfCar -
           otherHalfLength - gap_;
}

// A hold whose crossing or line no longer resolves ends in roomAtLine, which lets the car pass.
float TrafficCar::roomToHold(Hold& hold, float distance) {
    if (const Crossing* crossing = hold.crossing.get()) return crossing->busy() ? distance : kNowhere;
    if (hold.road) return roomAtRoad(hold, distance);
    return roomAtLine(hold, distance);
}

float TrafficCar::roomAtLine(Hold& hold, float distance) {
    const StopLine* line = hold.line.get();
    if (!line || !line->active()) return kNowhere;
    std::optional<Area> area;
    if (const Junction* junction = line->junction())
        area = Area{junction, junction->centre(), junction->radius()};
    return roomToWait(hold, distance, line->red(), line->mustStop(), area);
}

float TrafficCar::roomAtRoad(Hold& hold, float distance) {
    const RouteStop& stop = *hold.road;
    // Claims on a node are known by its place in the one network of the scene.
    const Area area{findRoadNetwork(object().scene())->network().layout().nodes.data() + stop.node,
                    stop.middle, stop.radius};
    // A signalled line whose head cannot be found is taken as a stop line: every car stops and
    // crosses alone.
    const SignalHead* head = hold.signal.get();
    // A missing head never tells traffic to wait, so without this the line would ask for no stop.
    const bool unsignalled = stop.kind == RouteStop::Kind::Signal && !head;
    return roomToWait(hold, distance, tellsToWait(head),
                      stop.kind == RouteStop::Kind::Stop || unsignalled, area);
}

// Checks the signal, then the dead stop, then the junction; kNowhere means free to go. The full
// distance is returned while any of them holds the car.
float TrafficCar::roomToWait(Hold& hold, float distance, bool red, bool mustStop,
                             std::optional<Area> area) {
    const CarMover& mover = *mover_.get();
    if (red) {
        // Too close to stop when it turned: it goes on, as a driver does on amber.
        const float speed = mover.forwardSpeed();
        // At 10 m/s with full braking of 8, stopping takes 100 / 16 = 6.25 m: at 5.5 m the car
        // holds, at 5 m it drives on. A standing car needs 0 m and so holds.
        const float hardStop = speed * speed / (2 * mover.fullBraking());
        return distance + 1 >= hardStop ? distance : kNowhere;
    }
    if (mustStop && !hold.stoppedDead) {
        // Once set, the mark lasts until the hold is out of range, so a car waiting for the
        // junction need not stop again.
        if (distance < 1 && stillFor_ >= kDeadStopSeconds) hold.stoppedDead = true;
        else return distance;
    }
    if (!area || (claimed_ && claimed_->key == area->key) || distance > 6) return kNowhere;
    // The claim comes last, so a car facing an occupied junction does not reserve it.
    if (areaBusy(*area) || !engine().service<TrafficWorld>().claim(area->key, object())) return distance;
    claimed_ = area;
    // The car is still before the junction; releaseJunction waits until it has been inside.
    inClaimed_ = false;
    return kNowhere;
}

// Pedestrians are not counted, and a car counts by its position alone, not its length.
bool TrafficCar::areaBusy(const Area& area) const {
    const auto inside = [&](Vec3 p) { return flatDistanceSquared(p, area.middle) <= area.radius * area.radius; };
    for (const TrafficCar* other : engine().service<TrafficWorld>().cars())
        if (other != this && inside(other->position())) return true;
    for (const ObjectRef& car : yieldTo_)
        if (const Object* player = car.get(); player && player->active() && inside(player->worldPosition()))
            return true;
    return false;
}

void TrafficCar::releaseJunction() {
    if (!claimed_) return;
    const bool inside = flatDistanceSquared(position(), claimed_->middle) <= claimed_->radius * claimed_->radius;
    // Being outside is not enough, as the claim is made up to 6 m before the line. Only outside
    // after inside means the junction has been crossed.
    if (inClaimed_ && !inside) {
        engine().service<TrafficWorld>().release(claimed_->key, object());
        claimed_.reset();
        return;
    }
    inClaimed_ = inClaimed_ || inside;
}

void TrafficCar::steerAndPedal(float room) {
    CarMover& mover = *mover_.get();
    const float speed = mover.forwardSpeed();
    // Full lock in radians, at least one degree, so that the division below cannot be by zero.
    const float lock = std::max(mover.maxSteerDegrees(), 1.0f) * std::numbers::pi_v<float> / 180;
    const float steering =
        -follower_.wheelAngle(position(), mover.forward(), speed, mover.wheelbase()) / lock;

    const float cruise = std::min(speed_, mover.topSpeedKmh()) / 3.6f;
    const float wanted = std::min(cruise, follower_.bendSpeed());
    // At 8 m/s with 10.3 m of room, 10 m remain and stopping takes 64 / 20 = 3.2 m/s². Infinite
    // room makes the rate zero.
    const float stopIn = room - kStandOff;
    // What it takes to stop just short of what holds it; past the comfortable rate, it brakes.
    const float stopping = speed > 0 ? speed * speed / (2 * std::max(stopIn, 0.05f)) : 0;
    // The order of the cases sets their priority: holding still, braking for an obstacle, then
    // keeping speed.
    if (stopIn < 0.2f && speed < 3 * kStill) {
        mover.move(0, 0, 1, steering);
    } else if (stopping >= LaneFollower::kComfortBraking) {
        mover.move(0, -std::min(stopping / mover.fullBraking(), 1.0f), 0, steering);
    } else if (speed < wanted && stopIn > 1) {
        // The added 0.1 keeps some throttle on as the speed nears `wanted`. Within the last metre
        // before a hold the car no longer accelerates.
        mover.move(std::clamp(wanted - speed + 0.1f, 0.0f, 1.0f), 0, 0, steering);
    } else if (speed > wanted + 0.2f) {
        mover.move(0, -std::clamp((speed - wanted) / mover.fullBraking(), 0.0f, 1.0f), 0, steering);
    } else {
        // Up to 0.2 m/s above `wanted` the car coasts, which keeps it from switching between
        // throttle and brake.
        mover.move(0, 0, 0, steering);
    }
}

}  // namespace velorin
