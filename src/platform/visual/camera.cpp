/*
 * Picks the camera a scene is seen through: it walks the object trees from the scene's roots,
 * gathers the active cameras and takes the greatest by priority, then by serial. A camera draws
 * its serial from a process-wide counter when constructed, so equal priorities still give a
 * definite winner, whatever the order of the walk.
 */
#include "platform/visual/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace {

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

void collectActive(const Object& object, std::vector<Camera*>& cameras) {
    for (const auto& component : object.components()) {
        auto* camera = dynamic_cast<Camera*>(component.get());
        if (camera && camera->active()) cameras.push_back(camera);
    }
    for (const Object* child : object.children()) collectActive(*child, cameras);
}

}  // namespace

Camera::Camera() : serial_(nextSerial()) {}

const ClassInfo& Camera::describe() {
    static const ClassInfo info = ClassBuilder<Camera>("camera")
                                      .field<&Camera::fov_>("fov", FieldKind::Float)
                                      .field<&Camera::priority_>("priority", FieldKind::Int)
                                      .build();
    return info;
}

Camera* Camera::current(Scene& scene) {
    std::vector<Camera*> cameras;
    for (const Object* root : scene.roots()) collectActive(*root, cameras);
    const auto it =
        std::max_element(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            // With priorities 1, 5, 5 and serials 9, 2, 4, the camera with serial 4 wins.
            return a->priority_ != b->priority_ ? a->priority_ < b->priority_
                                                : a->serial_ < b->serial_;
        });
    return it == cameras.end() ? nullptr : *it;
}

}  // namespace velorin
