#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace velorin {

class PhysicsWorld;

/// A box of still world: ground, a wall, a building.
struct StaticBox {
    Vec3 centre;
    /// Full size along the box's own axes, metres.
    Vec3 size;
    /// Turn about y, degrees.
    float yawDegrees = 0;
};

/// Still parts of a world generated rather than placed (a town's ground, kerbs, walls and
/// buildings): triangles and boxes that bodies collide with, in world coordinates.
class StaticGeometry {
public:
    /// Geometry in `world`, not yet taking part; triangles as corner indices into `vertices`,
    /// and, when given, an endless flat ground whose top is at `groundHeight`.
    StaticGeometry(PhysicsWorld& world, std::vector<Vec3> vertices,
                   std::vector<std::uint32_t> indices, std::span<const StaticBox> boxes,
                   std::optional<float> groundHeight);
    StaticGeometry(const StaticGeometry&) = delete;
    StaticGeometry& operator=(const StaticGeometry&) = delete;
    ~StaticGeometry();

    /// Puts the geometry into its world or takes it out.
    void setInWorld(bool inWorld);

private:
    struct Bullet;
    PhysicsWorld* world_;
    std::unique_ptr<Bullet> bullet_;
    bool inWorld_ = false;
};

}  // namespace velorin
