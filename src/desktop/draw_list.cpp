/*
 * Flattens a scene's object tree into arrays of GPU instances, one group per mesh and layer. A
 * walk from the roots composes the transforms, turns each usable shape into a DrawInstance and
 * files it by its size; the ground groups are then sorted from small to large. During the walk a
 * group's instances and footprints grow in step, and the sort relies on equal indices meaning the
 * same shape.
 */
#include "desktop/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "desktop/material_look.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

void DrawList::collect(const Scene& scene) {
    for (Group& group : groups_) {
        group.instances.clear();
        group.footprints.clear();
    }
    for (const Object* root : scene.roots()) collect(*root, {}, {});
    sortGround();
}

std::size_t DrawList::size() const {
    std::size_t total = 0;
    for (const Group& group : groups_) total += group.instances.size();
    return total;
}

void DrawList::sortGround() {
    for (std::size_t mesh = 0; mesh < kMeshCount; ++mesh) {
        Group& ground = groups_[index(static_cast<Mesh>(mesh), Layer::Ground)];
        std::vector<std::size_t> order(ground.instances.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Indices are sorted because the key lives in a separate array. Stability keeps shapes of
        // equal footprint in tree order, so their order does not change between frames.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ground.footprints[a] < ground.footprints[b];
        });
        std::vector<DrawInstance> sorted;
        sorted.reserve(order.size());
        for (const std::size_t i : order) sorted.push_back(ground.instances[i]);
        // Footprints stay in collection order, so they no longer match the instances until the
        // next collect.
        ground.instances.swap(sorted);
    }
}

Layer DrawList::layerOf(Vec3 size) {
    // A 50 x 40 shape reaches 2000 and is ground; a post of 0.3 x 2 x 0.3 is Detail, since one
    // long side is enough to rule out Small.
    if (size.x * size.z >= kGroundArea) return Layer::Ground;
    const bool small = std::abs(size.x) < kShadowless && std::abs(size.y) < kShadowless &&
                       std::abs(size.z) < kShadowless;
    return small ? Layer::Small : Layer::Detail;
}

// Composes transforms down the tree instead of asking each object for its world transform,
// which would walk up to the root for every shape.
void DrawList::collect(const Object& object, Vec3 parentPosition, Quat parentRotation) {
    // An inactive object hides its whole subtree, as the walk stops here.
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
        const float footprint = size.x * size.z;
        // A plane's height is 1 by now, above kShadowless, so even a tiny plane lands in Detail.
        Group& group = groups_[index(mesh.value(), layerOf(size))];
        group.instances.push_back({placement(position, rotation, size),
                                   {look.red, look.green, look.blue, look.glow},
                                   {look.specular, look.shininess,
                                    static_cast<float>(look.pattern), look.tile}});
        group.footprints.push_back(footprint);
    }
    for (const Object* child : object.children()) collect(*child, position, rotation);
}

}  // namespace velorin
