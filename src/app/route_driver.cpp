#include "app/route_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "app/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/pedestrian.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_world.h"
#include "platform/ui/button.h"

namespace velorin {

namespace {

constexpr float kNowhere = std::numeric_limits<float>::infinity();
// The car's nose is this far ahead of its middle.
constexpr float kNose = 2.2f;
// It looks this far ahead for what may hold it.
constexpr float kLookAhead = 80;
// At a stop line it stands this long: longer than the rule's three seconds.
constexpr double kStandSeconds = 3.5;
// Put off turning round until the U-turn rule has given up waiting for it.
constexpr double kLateUTurnSeconds = 10;
// The indicator goes on this long before a turn.
constexpr float kSignalSeconds = 3;
// It keeps this far under a limit, and this far over it when breaking the speed rule.
constexpr float kUnderLimitKmh = 3;
constexpr float kOverLimitKmh = 20;
constexpr float kGapMetres = 4;
constexpr float kInLane = 1.7f;
// The hardest a driver brakes for a signal that changes, m/s².
constexpr float kHardBraking = 6;
// A stationary car counts as still below this speed, m/s.
constexpr float kStill = 0.3f;
// Breaking the hit rule it steers for an obstacle at most this far to either side of its lane
// and this far ahead, metres.
constexpr float kObstacleReach = 4;
constexpr float kObstacleAhead = 30;
constexpr std::string_view kObstacleTag = "hit";
// Breaking the U-turn rule it drives in past the gate that prompts the turn, if there is one
// within this many metres of the turn, and stands there until the rule gives up.
constexpr std::string_view kUTurnGateTag = "NUturn";
constexpr float kUTurnGateReach = 40;

constexpr std::array<std::pair<std::string_view, RuleBreak>, 8> kBreaks = {{
    {"stop", RuleBreak::Stop},
    {"signal", RuleBreak::Signal},
    {"turn", RuleBreak::Turn},
    {"speed", RuleBreak::Speed},
    {"doubleline", RuleBreak::DoubleLine},
    {"uturn", RuleBreak::UTurn},
    {"pedestrian", RuleBreak::Pedestrian},
    {"hit", RuleBreak::Hit},
}};

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The markers under `objects` tagged `tag`, with a trigger, that `fits` takes.
void gatherTagged(std::span<Object* const> objects, std::string_view tag, bool (*fits)(const Object&),
                  std::vector<ObjectRef>& found) {
    for (Object* object : objects) {
        if (object->tag() == tag && object->get<BoxTrigger>() && fits(*object)) found.emplace_back(object);
        gatherTagged(object->children(), tag, fits, found);
    }
}

// The obstacles are bodies a car shoves aside (cones), not walkers nor the posts that stand firm.
bool shovable(const Object& object) { return object.get<RigidBody>() && !object.get<Pedestrian>(); }

bool anyMarker(const Object&) { return true; }

// True when `point` lies over the gate's box, seen from above.
bool overGate(const Object& gate, Vec3 point) {
    const BoxTrigger& box = *gate.get<BoxTrigger>();
    const Vec3 local = rotate(inverse(gate.worldRotation()), point - gate.worldPosition()) - box.centre();
    return std::abs(local.x) <= box.size().x / 2 && std::abs(local.z) <= box.size().z / 2;
}

// The first place along `line`, within `reach` of `around`, where it runs over the gate: a gate
// may lie across the lane, along a turning circle or slantwise over it.
std::optional<float> firstInside(const Polyline& line, const Object& gate, float around, float reach) {
    constexpr float kStep = 0.1f;
    const float until = std::min(around + reach, line.length());
    for (float along = std::max(around - reach, 0.0f); along <= until; along += kStep)
        if (overGate(gate, atHeight(line.pointAt(along)))) return along;
    return std::nullopt;
}

}  // namespace

std::optional<RuleBreak> ruleBreakNamed(std::string_view name) {
    for (const auto& [word, rule] : kBreaks)
        if (word == name) return rule;
    return std::nullopt;
}

std::string_view ruleBreakNames() {
    return "stop, signal, turn, speed, doubleline, uturn, pedestrian or hit";
}

RouteDriver::RouteDriver(Engine& engine, RoutePlan plan, ObjectRef left, ObjectRef right,
                         float kmh, RuleBreak breaks, Vec3 start)
    : engine_(&engine),
      plan_(std::move(plan)),
      follower_(plan_.line, start),
      left_(left),
      right_(right),
      kmh_(kmh),
      breaks_(breaks),
      signalled_(plan_.turns.size(), false),
      stoodSince_(plan_.stops.size(), -1),
      stopDone_(plan_.stops.size(), false),
      lateTurnDone_(plan_.turns.size(), false) {
    for (const RouteTurn& turn : plan_.turns) lateTurnAt_.push_back(turn.along);
    if (!engine.scene()) return;
    if (breaks_ == RuleBreak::Hit) gatherTagged(engine.scene()->roots(), kObstacleTag, shovable, obstacles_);
    if (breaks_ == RuleBreak::UTurn) putOffPastGates(engine.scene()->roots());
    const SignalFinder heads(engine.scene()->roots());
    for (const RouteStop& stop : plan_.stops)
        signals_.emplace_back(stop.kind == RouteStop::Kind::Signal
                                  ? heads.facing(atHeight(plan_.line.pointAt(stop.along)),
                                                 atHeight(plan_.line.directionAt(stop.along)))
                                  : nullptr);
}

void RouteDriver::putOffPastGates(std::span<Object* const> roots) {
    // Once its nose is this far into a gate, the gate has seen it.
    constexpr float kIntoGate = 1.5f;
    std::vector<ObjectRef> gates;
    gatherTagged(roots, kUTurnGateTag, anyMarker, gates);
    const Polyline& line = follower_.lane();
    for (std::size_t i = 0; i < plan_.turns.size(); ++i) {
        if (plan_.turns[i].way != RouteTurn::Way::UTurn) continue;
        for (const ObjectRef& ref : gates)
            if (const std::optional<float> along = firstInside(line, *ref.get(), plan_.turns[i].along, kUTurnGateReach))
                lateTurnAt_[i] = *along + kIntoGate;
    }
}

DriveCommand RouteDriver::step(const DriverView& view) {
    const CarReading& car = *view.car;
    const float speed = car.forwardKmh / 3.6f;
    follower_.track(car.position);
    stillSince_ = std::abs(speed) < kStill ? (stillSince_ < 0 ? view.now : stillSince_) : -1;
    const Polyline& line = follower_.lane();
    arrived_ = !line.loop() && follower_.along() >= line.length() - 1;
    if (arrived_) return DriveCommand{0, 0, 1, 0};
    signalTurns(speed);
    const float room = std::min(roomAhead(view), line.loop() ? kNowhere : line.length() - follower_.along());
    DriveCommand controls = pedals(speed, wantedSpeed(), room);
    const float wheel = follower_.wheelAngle(car.position, car.forward, speed, view.wheelbase, sideways());
    controls.steer = std::clamp(-wheel / std::max(view.steeringLock, 0.05f), -1.0f, 1.0f);
    return controls;
}

void RouteDriver::signalTurns(float speed) {
    for (std::size_t i = 0; i < plan_.turns.size(); ++i) {
        const RouteTurn& turn = plan_.turns[i];
        if (signalled_[i] || turn.way == RouteTurn::Way::Straight) continue;
        const float ahead = follower_.ahead(turn.along);
        if (ahead > kSignalSeconds * std::max(speed, 2.0f) || ahead > follower_.lane().length() / 2)
            continue;
        signalled_[i] = true;
        if (breaks_ == RuleBreak::Turn) continue;
        // Turning round in right-hand traffic is a turn to the left.
        Object* button = turn.way == RouteTurn::Way::Right ? right_.get() : left_.get();
        if (!button || !button->active()) continue;
        Button::pressAll(*button);
        if (pressed_) pressed_(*button);
    }
}

float RouteDriver::roomAhead(const DriverView& view) {
    float room = kNowhere;
    for (std::size_t i = 0; i < plan_.stops.size(); ++i) {
        const float distance = follower_.ahead(plan_.stops[i].along) - kNose;
        if (distance < -1 || distance > kLookAhead) {
            // A loop comes round to it again: the next time it stops afresh.
            if (distance > kLookAhead) stopDone_[i] = false, stoodSince_[i] = -1;
            continue;
        }
        room = std::min(room, roomAtStop(i, distance, view));
    }
    const Vec3 me = view.car->position;
    TrafficWorld& world = engine_->service<TrafficWorld>();
    if (breaks_ != RuleBreak::Pedestrian)
        for (const Crossing* crossing : world.crossings()) {
            const float ahead = follower_.aheadInLane(me, crossing->centre(), crossing->halfLength(), kLookAhead);
            // Once its nose is on the zebra it clears it rather than stand across it.
            const float toEdge = ahead - crossing->halfWidth() - kNose;
            if (crossing->busy() && toEdge >= 0) room = std::min(room, toEdge - 1);
        }
    if (breaks_ == RuleBreak::UTurn)
        for (std::size_t i = 0; i < plan_.turns.size(); ++i) {
            const float ahead = follower_.ahead(lateTurnAt_[i]) - kNose;
            if (plan_.turns[i].way != RouteTurn::Way::UTurn || lateTurnDone_[i] || ahead < -1 ||
                ahead > kLookAhead)
                continue;
            if (stillSince_ >= 0 && view.now - stillSince_ >= kLateUTurnSeconds) lateTurnDone_[i] = true;
            else room = std::min(room, ahead);
        }
    if (breaks_ == RuleBreak::Hit) return room;
    for (const TrafficCar* other : world.cars()) room = std::min(room, roomBehindTraffic(other->position()) - kNose);
    for (const Pedestrian* walker : world.pedestrians()) room = std::min(room, roomBehindTraffic(walker->position()));
    return room;
}

float RouteDriver::roomBehindTraffic(Vec3 position) const {
    const Vec3 me = atHeight(follower_.lane().pointAt(follower_.along()));
    return follower_.aheadInLane(me, position, kInLane, kLookAhead) - kNose - kGapMetres;
}

float RouteDriver::roomAtStop(std::size_t index, float distance, const DriverView& view) {
    const RouteStop& stop = plan_.stops[index];
    const bool obeys = !((stop.kind == RouteStop::Kind::Stop && breaks_ == RuleBreak::Stop) ||
                         (stop.kind == RouteStop::Kind::Signal && breaks_ == RuleBreak::Signal));
    if (!obeys) return kNowhere;
    const SignalHead* head = index < signals_.size() ? signals_[index].get() : nullptr;
    if (head && tellsToWait(head)) {
        // Too close to stop when it turned amber: it goes on, as a careful driver does.
        const float speed = view.car->forwardKmh / 3.6f;
        return distance + 1 >= speed * speed / (2 * kHardBraking) ? distance : kNowhere;
    }
    // A signalled line without a head to read is taken as a stop line.
    const bool standFirst = stop.kind == RouteStop::Kind::Stop ||
                            (stop.kind == RouteStop::Kind::Signal && !head);
    if (standFirst && !stopDone_[index]) {
        const bool standing = distance < 1.5f && stillSince_ >= 0;
        if (standing && stoodSince_[index] < 0) stoodSince_[index] = view.now;
        if (!standing || view.now - stoodSince_[index] < kStandSeconds) return distance;
        stopDone_[index] = true;
    }
    return distance < 8 && junctionBusy(stop) ? distance : kNowhere;
}

bool RouteDriver::junctionBusy(const RouteStop& stop) const {
    for (const TrafficCar* other : engine_->service<TrafficWorld>().cars())
        if (flatDistance(other->position(), stop.middle) < stop.radius) return true;
    return false;
}

float RouteDriver::wantedSpeed() const {
    const float limit = plan_.limitAt(follower_.along());
    if (breaks_ == RuleBreak::Speed)
        return std::min(std::max(kmh_, limit + kOverLimitKmh) / 3.6f, follower_.bendSpeed());
    const float kmh = std::min(kmh_, limit - kUnderLimitKmh);
    return std::min({kmh / 3.6f, follower_.bendSpeed(), slowingForLimitsAhead()});
}

float RouteDriver::slowingForLimitsAhead() const {
    // A lower limit holds from its sign on: it eases off early and gently enough that the
    // pedals, which follow the wanted speed a little late, have it under the limit by the sign.
    constexpr float kEasing = 2;
    constexpr float kEarlyMetres = 25;
    float fastest = kNowhere;
    for (const RouteLimit& limit : plan_.limits) {
        const float ahead = follower_.ahead(limit.along);
        if (ahead <= 0) continue;
        const float under = std::max(limit.kmh - kUnderLimitKmh, 0.0f) / 3.6f;
        const float room = std::max(ahead - kEarlyMetres, 0.0f);
        fastest = std::min(fastest, std::sqrt(under * under + 2 * kEasing * room));
    }
    return fastest;
}

float RouteDriver::sideways() const {
    // Over the double line by a lane's width, as an overtaking driver would, and back into its
    // lane while traffic comes the other way: a car that stops for it head-on would hold it
    // there for good.
    constexpr float kOneLane = 3.25f;
    constexpr float kOncomingReach = 60;
    if (breaks_ == RuleBreak::Hit) return towardObstacle();
    if (breaks_ != RuleBreak::DoubleLine || !plan_.doubleLineAt(follower_.along())) return 0;
    const Vec3 me = atHeight(follower_.lane().pointAt(follower_.along()));
    for (const TrafficCar* other : engine_->service<TrafficWorld>().cars())
        if (follower_.aheadInLane(me, other->position(), kOneLane + kInLane, kOncomingReach) < kNowhere)
            return 0;
    return kOneLane;
}

float RouteDriver::towardObstacle() const {
    const Polyline& line = follower_.lane();
    float nearest = kObstacleAhead;
    float leftBy = 0;
    for (const ObjectRef& ref : obstacles_) {
        const Object* obstacle = ref.get();
        const BoxTrigger* body = obstacle ? obstacle->get<BoxTrigger>() : nullptr;
        // One already touched counts no more.
        if (!body || !body->enabled() || !obstacle->active()) continue;
        const Vec3 at = obstacle->worldPosition();
        const float along = line.project(groundOf(at), follower_.along(), kObstacleAhead + kNose).along;
        const float ahead = follower_.ahead(along);
        if (ahead < kNose || ahead >= nearest) continue;
        const GroundPoint centre = line.pointAt(along);
        const GroundPoint heading = line.directionAt(along);
        const float left = (at.x - centre.x) * heading.z - (at.z - centre.z) * heading.x;
        if (std::abs(left) > kObstacleReach) continue;
        nearest = ahead;
        leftBy = left;
    }
    return leftBy;
}

DriveCommand RouteDriver::pedals(float speed, float wanted, float room) const {
    const float stopIn = room - 0.5f;
    const float stopping = speed > 0 ? speed * speed / (2 * std::max(stopIn, 0.05f)) : 0;
    if (stopIn < 0.3f && speed < kStill) return DriveCommand{0, 0, 1, 0};
    // Past the rate a driver brakes at in comfort, it brakes as hard as stopping in time needs.
    constexpr float kFullBrake = 6;
    // The foot brake of a car that has all but stopped would reverse it: the hand brake holds.
    if (stopping >= LaneFollower::kComfortBraking && speed < 1) return DriveCommand{0, 0, 1, 0};
    if (stopping >= LaneFollower::kComfortBraking)
        return DriveCommand{0, std::clamp(stopping / kFullBrake, 0.1f, 1.0f), 0, 0};
    // Never faster than it could still stop in comfort, so that it rolls up to a line.
    const float rollUp = std::sqrt(2 * LaneFollower::kComfortBraking * std::max(stopIn - 0.3f, 0.0f));
    return Autopilot::controlsFor(CarReading{{}, {0, 0, 1}, speed * 3.6f}, 0,
                                  std::min(wanted, rollUp) * 3.6f);
}

}  // namespace velorin
