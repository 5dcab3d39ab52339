#pragma once

#include <cstdint>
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
/// finds inside as new entries. Joined boxes of one parent make one volume between them: a
/// body that moves from one into the next has not entered again. Its size is taken when it
/// joins the world and whenever its object, or one above it, moves.
class BoxTrigger : public ComponentClass<BoxTrigger>, public LocalBox {
public:
    /// The class "boxtrigger" with its fields `sizeX`, `sizeY`, `sizeZ` (full size, metres),
    /// `centreX`, `centreY`, `centreZ` (offset from the object, in its axes) and `joined`.
    static const ClassInfo& describe();

    BoxTrigger();
    ~BoxTrigger() override;

    /// True when this box and `other` are joined boxes on objects of the same parent.
    bool joins(const BoxTrigger& other) const;

protected:
    void attached() override;
    void activeChanged() override;
    void worldMoved() override;

private:
    friend class PhysicsWorld;
    /// The trigger's box where its object is now.
    OrientedBox box() const;

    PhysicsWorld* world_ = nullptr;
    bool joined_ = false;
    // Its place in the creation order of the world's bodies and triggers.
    std::uint64_t created_ = 0;
    // True while the world has yet to take it where its object now is.
    bool moved_ = false;
    // The last step a body touched it.
    std::uint64_t touchedIn_ = 0;
    // The bodies that overlapped it in the last step, in no order, and in this one.
    std::vector<RigidBody*> inside_;
    std::vector<RigidBody*> touching_;
};

}  // namespace velorin
