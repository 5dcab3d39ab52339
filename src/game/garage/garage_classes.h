#pragma once

namespace velorin {
class ClassRegistry;
}

/// Registers the behaviour classes of the garage: the showroom, the jeep garage and its
/// arrival effects.
void registerGarageClasses(velorin::ClassRegistry& registry);
