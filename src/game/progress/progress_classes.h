#pragma once

namespace velorin {
class ClassRegistry;
}

/// Registers the behaviour classes of saved progress (the unlock markers).
void registerProgressClasses(velorin::ClassRegistry& registry);
