#pragma once

namespace velorin {
class ClassRegistry;
}

/// Registers the scenery behaviour classes: the turntable and spinners, the collectible, the
/// menu's traffic light and the axis-driven car.
void registerSceneryClasses(velorin::ClassRegistry& registry);
