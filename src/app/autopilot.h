#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/vehicle/car_chassis.h"

#include <memory>

namespace velorin {

class Object;
class RouteDriver;
class VehicleController;

/// What the autopilot reads of its car each physics step.
struct CarReading {
    Vec3 position;         ///< world position of the car's object
    Vec3 forward{0, 0, 1};  ///< the car's forward direction in the world
    float forwardKmh = 0;  ///< speed along `forward`, km/h; negative while reversing
};

/// A small deterministic driver for scripts and tests. Once engaged on a vehicle it sets the
/// engine's DrivingInput after every physics step, as a player on the controls would: it
/// steers towards the line x = `laneX` in world coordinates, heading +z, and holds a speed
/// with throttle and brake (a speed of 0 brakes to a stop and holds it on the hand brake).
class Autopilot : private EngineSystem {
public:
    /// A disengaged autopilot taking part in `engine`'s physics steps while it lives.
    explicit Autopilot(Engine& engine);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Drives `vehicle` (an object with a vehicle controller) from now on, until disengaged or
    /// the vehicle is gone.
    void engage(Object& vehicle, float laneX, float speedKmh);
    /// Drives `vehicle` along a planned route from now on, as `driver` decides.
    void engageRoute(Object& vehicle, RouteDriver driver);
    /// Lets go of the car, engaged or not: every control is released and it coasts.
    void disengage();
    /// True while it drives a vehicle.
    bool engaged() const { return engaged_; }

    /// The controls for a car read as `car`, aiming at the line x = `laneX` heading +z at
    /// `speedKmh` (the hand brake is 0 or 1); the same reading always gives the same controls.
    static DriveCommand controlsFor(const CarReading& car, float laneX, float speedKmh);

private:
    void physicsStep(double seconds) override;
    DriveCommand routeControls(const CarReading& reading, VehicleController& controller);

    Engine* engine_;
    ObjectRef vehicle_;
    float laneX_ = 0;
    float speedKmh_ = 0;
    bool engaged_ = false;
    std::unique_ptr<RouteDriver> route_;
};

}  // namespace velorin
