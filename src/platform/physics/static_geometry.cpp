/*
 * Builds up to three still Bullet bodies, one each for the triangle mesh, the boxes and the ground
 * plane, leaving out a part that has no input. The constructor only builds them; setInWorld adds
 * or removes them together, and the destructor takes them out before their memory goes. The
 * physics world is held by plain pointer, so it must outlive geometry that is still in it.
 */
#include "platform/physics/static_geometry.h"

#include <optional>

#include "platform/physics/bullet_body.h"

namespace velorin {

// Bullet keeps raw pointers from body to shape to mesh to the two arrays, so each member stands
// after what it points to and is destroyed before it.
struct StaticGeometry::Bullet {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::optional<btTriangleIndexVertexArray> mesh;
    std::optional<btBvhTriangleMeshShape> meshShape;
    std::optional<btRigidBody> meshBody;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    // Its own tree of the boxes, so that a wheel ray or a car tests only the boxes near it.
    btCompoundShape boxes{true};
    std::optional<btRigidBody> boxBody;
    // A plane, not a box: wheels cast their rays at the ground, and a ray meets a plane exactly
    // where a box kilometres wide gives it centimetres of noise.
    std::optional<btStaticPlaneShape> groundShape;
    std::optional<btRigidBody> groundBody;

    void setInWorld(btDiscreteDynamicsWorld& world, bool in) {
        for (std::optional<btRigidBody>* body : {&meshBody, &boxBody, &groundBody}) {
            if (!*body) continue;
            if (in)
                world.addRigidBody(&**body);
            else
                world.removeRigidBody(&**body);
        }
    }
};

StaticGeometry::StaticGeometry(PhysicsWorld& world, std::vector<Vec3> vertices,
                               std::vector<std::uint32_t> indices,
                               std::span<const StaticBox> boxes,
                               std::optional<float> groundHeight)
    : world_(&world), bullet_(std::make_unique<Bullet>()) {
    Bullet& b = *bullet_;
    for (const Vec3& v : vertices) b.vertices.insert(b.vertices.end(), {v.x, v.y, v.z});
    for (const std::uint32_t i : indices)
        if (i < vertices.size()) b.indices.push_back(static_cast<int>(i));
    // Cuts corners left over from the last whole triangle: 8 indices become 8 / 3 * 3 = 6.
    b.indices.resize(b.indices.size() / 3 * 3);
    if (!b.indices.empty()) {
        b.mesh.emplace(static_cast<int>(b.indices.size() / 3), b.indices.data(), 3 * sizeof(int),
                       static_cast<int>(vertices.size()), b.vertices.data(), 3 * sizeof(btScalar));
        b.meshShape.emplace(&*b.mesh, true);
        // Mass 0 makes the body static; without a motion state it sits at the identity transform,
        // so vertices are world coordinates.
        b.meshBody.emplace(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &*b.meshShape));
    }
    for (const StaticBox& box : boxes) {
        // btBoxShape takes half extents, hence the 0.5. The compound stores only a pointer;
        // boxShapes owns the shape.
        auto& shape = b.boxShapes.emplace_back(std::make_unique<btBoxShape>(toBullet(box.size * 0.5f)));
        btTransform place(btQuaternion(btVector3(0, 1, 0), box.yawDegrees * SIMD_RADS_PER_DEG),
                          toBullet(box.centre));
        b.boxes.addChildShape(place, shape.get());
    }
    if (!boxes.empty())
        b.boxBody.emplace(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &b.boxes));
    if (groundHeight) {
        b.groundShape.emplace(btVector3(0, 1, 0), *groundHeight);
        b.groundBody.emplace(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &*b.groundShape));
    }
}

StaticGeometry::~StaticGeometry() { setInWorld(false); }

void StaticGeometry::setInWorld(bool inWorld) {
    // Keeps a body from being added or removed twice.
    if (inWorld == inWorld_) return;
    inWorld_ = inWorld;
    bullet_->setInWorld(bulletWorld(*world_), inWorld);
}

}  // namespace velorin
