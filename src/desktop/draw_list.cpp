#include "desktop/draw_list.h"

#include "desktop/material_look.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

void DrawList::collect(const Scene& scene) {
    for (auto& instances : byMesh_) instances.clear();
    for (const Object* root : scene.roots()) collect(*root, {}, {});
}

std::size_t DrawList::size() const {
    std::size_t total = 0;
    for (const auto& instances : byMesh_) total += instances.size();
    return total;
}

// Composes transforms down the tree instead of asking each object for its world transform,
// which would walk up to the root for every shape.
void DrawList::collect(const Object& object, Vec3 parentPosition, Quat parentRotation) {
    if (!object.active()) return;
    const Vec3 position = parentPosition + rotate(parentRotation, object.localPosition());
    const Quat rotation = parentRotation * object.localRotation();
    for (const auto& component : object.components()) {
        const auto* shape = dynamic_cast<const Shape*>(component.get());
        if (!shape || !shape->active()) continue;
        const Result<Mesh> mesh = shape->mesh();
        const Result<Colour> colour = shape->colour();
        if (!mesh || !colour) continue;
        const MaterialLook look = lookOf(shape->material(), colour.value());
        Vec3 size = shape->size();
        // A plane has no thickness to scale, and its normal must survive the placement.
        if (mesh.value() == Mesh::Plane) size.y = 1;
        byMesh_[static_cast<std::size_t>(mesh.value())].push_back(
            {placement(position, rotation, size),
             {look.red, look.green, look.blue, look.glow},
             {look.specular, look.shininess, 0, 0}});
    }
    for (const Object* child : object.children()) collect(*child, position, rotation);
}

}  // namespace velorin
