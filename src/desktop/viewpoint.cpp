#include "desktop/viewpoint.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/visual/camera.h"

namespace velorin {

namespace {

const Object* chasingObject(const Object& object) {
    if (!object.active()) return nullptr;
    if (const auto* chase = object.get<ChaseCamera>(); chase && chase->active()) return &object;
    for (const Object* child : object.children())
        if (const Object* found = chasingObject(*child)) return found;
    return nullptr;
}

bool usableFov(float fov) { return std::isfinite(fov) && fov > 1 && fov < 179; }

}  // namespace

Viewpoint viewpointOf(Scene& scene) {
    Viewpoint view;
    if (const Camera* camera = Camera::current(scene)) {
        view.eye = camera->object().worldPosition();
        view.rotation = camera->object().worldRotation();
        if (usableFov(camera->fov())) view.fov = camera->fov();
        return view;
    }
    for (const Object* root : scene.roots())
        if (const Object* chasing = chasingObject(*root)) {
            view.eye = chasing->worldPosition();
            view.rotation = chasing->worldRotation();
            return view;
        }
    return view;
}

}  // namespace velorin
