#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/physics/local_box.h"

namespace velorin {

class BulletBody;
class PhysicsWorld;

/// A static box that bodies collide with: ground, kerbs, buildings. It follows its object
/// when game code moves the object or an object above it.
class BoxCollider : public ComponentClass<BoxCollider>, public LocalBox {
public:
    /// The class "boxcollider" with its fields `sizeX`, `sizeY`, `sizeZ` (full size, metres)
    /// and `centreX`, `centreY`, `centreZ` (offset from the object, in its axes).
    static const ClassInfo& describe();

    BoxCollider();
    ~BoxCollider() override;

protected:
    void attached() override;
    void activeChanged() override;
    void worldMoved() override;

private:
    friend class PhysicsWorld;
    /// Before a step: takes the box to where its object now is.
    void follow();

    std::unique_ptr<BulletBody> bullet_;
    PhysicsWorld* world_ = nullptr;
    // Its place in the creation order of the world's bodies, the order moves are taken in.
    std::uint64_t created_ = 0;
    // True while the world has yet to take it where its object now is.
    bool moved_ = false;
};

}  // namespace velorin
