#pragma once

#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace velorin {

class PhysicsWorld;
class RigidBody;
struct OrientedBox;

/// A box-shaped trigger volume: reports, inside the physics step, each time a rigid body
/// starts to overlap it. A body fast enough to cross it within one step is still seen. While
/// switched off or inactive it reports nothing; switched on again, it reports the bodies it
/// finds inside as new entries.
class BoxTrigger : public ComponentClass<BoxTrigger> {
public:
    /// The class "boxtrigger" with its fields `sizeX`, `sizeY`, `sizeZ` (full size, metres)
    /// and `centreX`, `centreY`, `centreZ` (offset from the object, in its axes).
    static const ClassInfo& describe();

    BoxTrigger();
    ~BoxTrigger() override;

    /// The full size of the box.
    Vec3 size() const { return {sizeX_, sizeY_, sizeZ_}; }
    /// The box centre's offset from the object.
    Vec3 centre() const { return {centreX_, centreY_, centreZ_}; }

protected:
    void attached() override;
    void activeChanged() override;

private:
    friend class PhysicsWorld;
    /// The trigger's box where its object is now.
    OrientedBox box() const;

    float sizeX_ = 1;
    float sizeY_ = 1;
    float sizeZ_ = 1;
    float centreX_ = 0;
    float centreY_ = 0;
    float centreZ_ = 0;
    PhysicsWorld* world_ = nullptr;
    // The bodies that overlapped it in the last step, in no order.
    std::vector<const RigidBody*> inside_;
};

}  // namespace velorin
