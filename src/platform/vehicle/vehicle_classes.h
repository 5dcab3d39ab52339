#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "vehicle" and "chasecamera".
void registerVehicleClasses(ClassRegistry& registry);

}  // namespace velorin
