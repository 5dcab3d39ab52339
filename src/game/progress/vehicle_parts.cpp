/*
 * Reaches a vehicle's rigid body and controller through its object, to halt it or read its speed,
 * and reports a part that is not there.
 */
#include "game/progress/vehicle_parts.h"

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

constexpr float kHaltDrag = 5.5f;

}  // namespace

// The two parts are handled apart, so a vehicle without a rigid body is still held and silenced.
// Only the hold is tied to `by`; the earlier drag and engine volume are overwritten and not kept
// here.
void haltVehicle(const velorin::Behaviour& owner, velorin::Object& vehicle,
                 velorin::VehicleController::Hold by) {
    if (auto* body = vehicle.get<velorin::RigidBody>())
        body->setDrag(kHaltDrag);
    else
        owner.reportAuthoringError("vehicle " + vehicle.path() + " has no rigid body to halt");
    if (auto* controller = vehicle.get<velorin::VehicleController>()) {
        controller->setMaxEngineVolume(0);
        controller->setHeld(by, true);
    } else
        owner.reportAuthoringError("vehicle " + vehicle.path() + " has no vehicle controller");
}

std::optional<float> vehicleSpeedKmh(const velorin::Behaviour& owner, velorin::Object& vehicle) {
    if (const auto* controller = vehicle.get<velorin::VehicleController>())
        return controller->speedKmh();
    owner.reportAuthoringError("vehicle " + vehicle.path() + " has no vehicle controller");
    // An empty result keeps a missing controller distinct from a vehicle standing at 0 km/h.
    return std::nullopt;
}
