#pragma once

#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/physics/local_box.h"

namespace velorin {

class PhysicsWorld;
class RigidBody;
struct OrientedBox;

/// A box-shaped trigger volume: reports, inside the physics step, each time a rigid body
/// starts to overlap it. A body fast enough to cross it within one step is still seen. While
/// switched off or inactive it reports nothing; switched on again, it reports the bodies it
/// finds inside as new entries.
class BoxTrigger : public ComponentClass<BoxTrigger>, public LocalBox {
public:
    /// The class "boxtrigger" with its fields `sizeX`, `sizeY`, `sizeZ` (full size, metres)
    /// and `centreX`, `centreY`, `centreZ` (offset from the object, in its axes).
    static const ClassInfo& describe();

    BoxTrigger();
    ~BoxTrigger() override;

protected:
    void attached() override;
    void activeChanged() override;

private:
    friend class PhysicsWorld;
    /// The trigger's box where its object is now.
    OrientedBox box() const;

    PhysicsWorld* world_ = nullptr;
    // The bodies that overlapped it in the last step, in no order.
    std::vector<const RigidBody*> inside_;
};

}  // namespace velorin
