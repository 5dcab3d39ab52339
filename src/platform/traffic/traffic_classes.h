#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "carmover".
void registerTrafficClasses(ClassRegistry& registry);

}  // namespace velorin
