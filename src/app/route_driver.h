#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/traffic/lane_follower.h"
#include "platform/traffic/route_plan.h"
#include "platform/traffic/signal_finder.h"
#include "platform/vehicle/car_chassis.h"

namespace velorin {

class Engine;
struct CarReading;

/// The rule families a route drive can break on purpose, one at a time.
enum class RuleBreak { None, Stop, Signal, Turn, Speed, DoubleLine, UTurn, Pedestrian, Hit };

/// The family called `name` (`stop`, `signal`, `turn`, `speed`, `doubleline`, `uturn`,
/// `pedestrian`, `hit`), or none.
std::optional<RuleBreak> ruleBreakNamed(std::string_view name);
/// The names of the rule families, in the order above, for messages.
std::string_view ruleBreakNames();

/// What the car in front of the driver is now.
struct DriverView {
    /// Where the car is, its nose and its speed along it.
    const CarReading* car = nullptr;
    /// The widest the front wheels turn now, radians, and the axle distance, metres.
    float steeringLock = 0.5f;
    float wheelbase = 2.6f;
    /// Game time, seconds.
    double now = 0;
};

/// A careful driver of a planned route, as the autopilot's `route`: it keeps its lane, turns
/// at the junctions, presses the indicator 3 s before each turn, stops dead at stop lines,
/// waits for green and for crossings to clear, keeps behind traffic, keeps under every limit
/// and turns round where the route does. Asked to, it breaks one family of rules instead:
/// breaking the hit rule, it steers into the obstacles beside its lane; breaking the U-turn
/// rule, it stands past the gate that prompts the turn (or at the turn) until the rule gives up.
class RouteDriver {
public:
    /// Drives `plan` at up to `kmh`, pressing `left` and `right` to signal; the car starts at
    /// `start`.
    RouteDriver(Engine& engine, RoutePlan plan, ObjectRef left, ObjectRef right, float kmh,
                RuleBreak breaks, Vec3 start);

    /// The controls for this physics step (pressing an indicator button when one is due).
    DriveCommand step(const DriverView& view);
    /// True once the car has reached the end of an open route.
    bool arrived() const { return arrived_; }
    /// The plan it drives.
    const RoutePlan& plan() const { return plan_; }
    /// Tells `pressed` (or no one) of each indicator button it presses, as it presses it.
    void onPress(std::function<void(Object&)> pressed) { pressed_ = std::move(pressed); }

private:
    void signalTurns(float speed);
    float roomAhead(const DriverView& view);
    float roomAtStop(std::size_t index, float distance, const DriverView& view);
    bool junctionBusy(const RouteStop& stop) const;
    float roomBehindTraffic(Vec3 position) const;
    float wantedSpeed() const;
    float slowingForLimitsAhead() const;
    float sideways() const;
    float towardObstacle() const;
    void putOffPastGates(std::span<Object* const> roots);
    DriveCommand pedals(float speed, float wanted, float room) const;

    Engine* engine_;
    RoutePlan plan_;
    LaneFollower follower_;
    ObjectRef left_;
    ObjectRef right_;
    std::function<void(Object&)> pressed_;
    float kmh_;
    RuleBreak breaks_;
    std::vector<bool> signalled_;
    // When the car came to a standstill at each stop line, or a negative number.
    std::vector<double> stoodSince_;
    std::vector<bool> stopDone_;
    // The head that governs each signalled stop line, when the scene has one there.
    std::vector<ComponentRef<SignalHead>> signals_;
    // Where it stands to put off each U-turn, and those it has put off, when breaking that rule.
    std::vector<float> lateTurnAt_;
    std::vector<bool> lateTurnDone_;
    // The obstacles it drives into, when breaking that rule.
    std::vector<ObjectRef> obstacles_;
    double stillSince_ = -1;
    bool arrived_ = false;
};

}  // namespace velorin
