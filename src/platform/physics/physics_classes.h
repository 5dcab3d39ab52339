#pragma once

namespace velorin {

class ClassRegistry;

/// Registers "rigidbody", "boxcollider" and "boxtrigger".
void registerPhysicsClasses(ClassRegistry& registry);

}  // namespace velorin
