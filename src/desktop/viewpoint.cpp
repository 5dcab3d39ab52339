/*
 * Works out the eye position, rotation and field of view for a scene. A current camera decides
 * alone; otherwise a depth-first search from the scene's roots looks for an active chase camera.
 * Failing both, the defaults of `Viewpoint` stand.
 */
#include "desktop/viewpoint.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/visual/camera.h"

namespace velorin {

namespace {

ChaseCamera* chasing(Object& object) {
    // An inactive object ends the search for its whole subtree, so a chase camera below it is not
    // found even if active itself.
    if (!object.active()) return nullptr;
    if (auto* chase = object.get<ChaseCamera>(); chase && chase->active()) return chase;
    for (Object* child : object.children())
        if (ChaseCamera* found = chasing(*child)) return found;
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
    if (const ChaseCamera* chase = activeChaseCamera(scene)) {
        view.eye = chase->object().worldPosition();
        view.rotation = chase->object().worldRotation();
    }
    return view;
}

ChaseCamera* activeChaseCamera(Scene& scene) {
    for (Object* root : scene.roots())
        if (ChaseCamera* chase = chasing(*root)) return chase;
    return nullptr;
}

}  // namespace velorin
