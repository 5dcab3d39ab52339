#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace velorin {

class BulletBody;
class PhysicsWorld;

/// A static box that bodies collide with: ground, kerbs, buildings. It follows its object
/// when game code moves the object.
class BoxCollider : public ComponentClass<BoxCollider> {
public:
    /// The class "boxcollider" with its fields `sizeX`, `sizeY`, `sizeZ` (full size, metres)
    /// and `centreX`, `centreY`, `centreZ` (offset from the object, in its axes).
    static const ClassInfo& describe();

    BoxCollider();
    ~BoxCollider() override;

    /// The full size of the box.
    Vec3 size() const { return {sizeX_, sizeY_, sizeZ_}; }
    /// The box centre's offset from the object.
    Vec3 centre() const { return {centreX_, centreY_, centreZ_}; }

protected:
    void attached() override;
    void activeChanged() override;

private:
    friend class PhysicsWorld;
    /// Before a step: follows a move of the object.
    void beginStep();

    float sizeX_ = 1;
    float sizeY_ = 1;
    float sizeZ_ = 1;
    float centreX_ = 0;
    float centreY_ = 0;
    float centreZ_ = 0;
    std::unique_ptr<BulletBody> bullet_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t seenVersion_ = 0;
};

}  // namespace velorin
