#pragma once

#include <optional>

#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
class Behaviour;
class Object;
}  // namespace velorin

// What the game asks of a vehicle object; a vehicle without the part is an authoring error of
// the scene, reported once through `owner`, and the step is skipped.

/// Halts `vehicle`: drag 5.5 so that it rolls to a stop, then no engine sound, and holds it
/// against the driving controls for `by` (the lesson's end, or a pause) until `by` lets go.
void haltVehicle(const velorin::Behaviour& owner, velorin::Object& vehicle,
                 velorin::VehicleController::Hold by);
/// The vehicle's current speed in km/h, or nothing when it carries no vehicle controller.
std::optional<float> vehicleSpeedKmh(const velorin::Behaviour& owner, velorin::Object& vehicle);
