#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "carmover", "trafficcar", "pedestrian", "crossing", "stopline" and "junction".
void registerTrafficClasses(ClassRegistry& registry);

}  // namespace velorin
