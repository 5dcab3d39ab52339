#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "vehicle", "chasecamera" and the visible parts that follow a car: "wheel", "carlamp".
void registerVehicleClasses(ClassRegistry& registry);

}  // namespace velorin
