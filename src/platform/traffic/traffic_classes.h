#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "carmover", "trafficcar", "pedestrian", "crossing", "stopline", "junction" and "drivingroute".
void registerTrafficClasses(ClassRegistry& registry);

}  // namespace velorin
