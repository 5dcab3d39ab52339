#pragma once

#include "platform/engine/math.h"

namespace velorin {

class ChaseCamera;
class Scene;

/// Where the scene is seen from.
struct Viewpoint {
    Vec3 eye{0, 14, -24};
    /// The eye looks along its +z with +y up.
    Quat rotation = axisAngle({1, 0, 0}, 25);
    /// Vertical field of view in degrees.
    float fov = 60;
};

/// The scene's current camera (level and end cameras win by priority); when none is active,
/// the object of an active chase camera; else a view over the origin looking along +z.
Viewpoint viewpointOf(Scene& scene);

/// The first active chase camera of the scene, which the view follows while no camera is
/// current; null when there is none.
ChaseCamera* activeChaseCamera(Scene& scene);

}  // namespace velorin
