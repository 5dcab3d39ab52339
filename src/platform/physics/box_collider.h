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
/// when game code moves the object.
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

private:
    friend class PhysicsWorld;
    /// Before a step: follows a move of the object.
    void beginStep();

    std::unique_ptr<BulletBody> bullet_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t seenVersion_ = 0;
};

}  // namespace velorin
