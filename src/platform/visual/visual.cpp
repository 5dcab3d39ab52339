/*
 * Adds shapes, cameras and animators to the registry it is given.
 */
#include "platform/visual/visual.h"

namespace velorin {

void registerVisualClasses(ClassRegistry& registry) {
    registry.add<Shape>();
    registry.add<Camera>();
    registry.add<Animator>();
}

}  // namespace velorin
