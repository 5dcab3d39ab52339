#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object_ref.h"
#include "platform/physics/trigger_grid.h"

namespace velorin {

class BoxCollider;
class BoxTrigger;
class RigidBody;

/// The physics of an engine (`engine.service<PhysicsWorld>()`): one world with gravity −9.81 m/s²
/// on y, stepped once per fixed engine physics step. Rigid bodies, colliders and triggers of the
/// loaded scene take part while they are active; each step moves the bodies, then writes their
/// poses to their objects, then reports trigger entries through `Engine::triggerEntered`. A body
/// is tested only against the triggers near it, so far triggers cost nothing per step.
class PhysicsWorld final : public EngineSystem {
public:
    /// Gravity along y, m/s².
    static constexpr float kGravity = -9.81f;

    /// The world of `engine`, taking part in its frame loop; made by `engine.service`.
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// One fixed step: teleports, integration with drag, poses written back, trigger entries.
    void physicsStep(double seconds) override;

private:
    friend class BoxCollider;
    friend class BoxTrigger;
    friend class RigidBody;
    friend struct PhysicsWorldAccess;
    struct Bullet;
    struct Entry {
        ComponentRef<RigidBody> body;
        ComponentRef<BoxTrigger> trigger;
    };
    struct Touch {
        BoxTrigger* trigger;
        RigidBody* body;
    };

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    /// Forgets that `body` is inside any trigger (it left the world, or it is going).
    void forgetOverlaps(const RigidBody& body);
    void addCollider(BoxCollider& collider);
    /// Takes `collider` to where its object now is before the next step.
    void colliderMoved(BoxCollider& collider);
    void removeCollider(BoxCollider& collider);
    void addTrigger(BoxTrigger& trigger);
    void removeTrigger(BoxTrigger& trigger);
    /// Takes `trigger` to where its object now is before the next search for entries.
    void triggerMoved(BoxTrigger& trigger);
    void followMovedColliders();
    void applyDrag(float seconds);
    void placeMovedTriggers();
    void findTouches();
    void findEntries();
    /// True when `body` overlapped `trigger`, or a box joined to it, in the last step, or has
    /// entered a joined box in this one.
    bool heldBefore(const BoxTrigger& trigger, const RigidBody& body) const;
    void reportEntries();

    Engine* engine_;
    std::unique_ptr<Bullet> bullet_;
    // Bodies keep creation order, and bodies, colliders and triggers carry their place in it,
    // which is the order entries are reported and collider moves taken in.
    std::vector<RigidBody*> bodies_;
    // Colliders whose object moved, or one above it, since the last step; hidden ones too, so
    // that they are where they belong when shown.
    std::vector<BoxCollider*> movedColliders_;
    std::uint64_t created_ = 0;
    TriggerGrid triggers_;
    // Triggers whose object moved, or that are new, since the grid last placed them.
    std::vector<BoxTrigger*> moved_;
    // Triggers that had a body inside after the last step.
    std::vector<BoxTrigger*> occupied_;
    std::uint64_t steps_ = 0;
    std::vector<Entry> entries_;
    std::vector<BoxTrigger*> near_;
    std::vector<Touch> touches_;
};

}  // namespace velorin
