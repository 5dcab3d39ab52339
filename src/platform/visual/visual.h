#pragma once

// What the renderer draws and the game switches: generated shapes with their materials,
// cameras, animators.

#include "platform/engine/class_registry.h"
#include "platform/visual/animator.h"
#include "platform/visual/camera.h"
#include "platform/visual/shape.h"

namespace velorin {

/// Makes the visual classes known to scene files: shape, camera, animator.
void registerVisualClasses(ClassRegistry& registry);

}  // namespace velorin
