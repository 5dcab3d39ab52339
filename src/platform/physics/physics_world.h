#pragma once

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class BoxCollider;
class BoxTrigger;
class RigidBody;

/// The physics of an engine (`engine.service<PhysicsWorld>()`): one world with gravity −9.81 m/s²
/// on y, stepped once per fixed engine physics step. Rigid bodies, colliders and triggers of the
/// loaded scene take part while they are active; each step moves the bodies, then writes their
/// poses to their objects, then reports trigger entries through `Engine::triggerEntered`.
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

    void addBody(RigidBody& body) { bodies_.push_back(&body); }
    void removeBody(RigidBody& body);
    /// Forgets that `body` is inside any trigger (it left the world, or it is going).
    void forgetOverlaps(const RigidBody& body);
    void addCollider(BoxCollider& collider) { colliders_.push_back(&collider); }
    void removeCollider(BoxCollider& collider);
    void addTrigger(BoxTrigger& trigger) { triggers_.push_back(&trigger); }
    void removeTrigger(BoxTrigger& trigger);
    void applyDrag(float seconds);
    void findEntries();
    /// True when `body` overlapped `trigger`, or a box joined to it, in the last step, or has
    /// entered a joined box in this one.
    bool heldBefore(const BoxTrigger& trigger, const RigidBody& body) const;
    void reportEntries();

    Engine* engine_;
    std::unique_ptr<Bullet> bullet_;
    // Each list keeps creation order, which is the order entries are reported in.
    std::vector<RigidBody*> bodies_;
    std::vector<BoxCollider*> colliders_;
    std::vector<BoxTrigger*> triggers_;
    std::vector<Entry> entries_;
};

}  // namespace velorin
