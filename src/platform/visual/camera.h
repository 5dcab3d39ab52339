#pragma once

#include <cstdint>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

class Scene;

/// A viewpoint the renderer may draw from; a camera is in use while it is active.
class Camera : public ComponentClass<Camera> {
public:
    /// The class "camera" with its fields `fov` and `priority`.
    static const ClassInfo& describe();

    Camera();

    /// The camera the scene is seen through: the active one of highest priority, the one
    /// created last among equals; null when none is active.
    static Camera* current(Scene& scene);

    /// The vertical field of view in degrees.
    float fov() const { return fov_; }
    /// Higher priorities win over lower ones.
    int priority() const { return priority_; }

private:
    float fov_ = 60;
    int priority_ = 0;
    // Creation order across the process, for breaking ties of priority.
    std::uint64_t serial_;
};

}  // namespace velorin
