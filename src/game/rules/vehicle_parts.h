#pragma once

#include <optional>

namespace velorin {
class Behaviour;
class Object;
}  // namespace velorin

// What the rule checks ask of a vehicle object; a vehicle without the part is an authoring
// error of the scene, reported once through `owner`, and the step is skipped.

/// Halts `vehicle`: drag 5.5 so that it rolls to a stop, then no engine sound, and holds it
/// against the driving controls for the rest of the lesson.
void haltVehicle(const velorin::Behaviour& owner, velorin::Object& vehicle);
/// The vehicle's current speed in km/h, or nothing when it carries no vehicle controller.
std::optional<float> vehicleSpeedKmh(const velorin::Behaviour& owner, velorin::Object& vehicle);
