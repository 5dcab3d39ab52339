#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/swept_box.h"

namespace velorin {

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // In the order they were added, for determinism.
    std::vector<btActionInterface*> preStepActions;
};

struct PhysicsWorldAccess {
    static btDiscreteDynamicsWorld& world(PhysicsWorld& physics) { return physics.bullet_->world; }
    static std::vector<btActionInterface*>& actions(PhysicsWorld& physics) {
        return physics.bullet_->preStepActions;
    }
    static void preTick(btDynamicsWorld* world, btScalar seconds) {
        auto& physics = *static_cast<PhysicsWorld*>(world->getWorldUserInfo());
        physics.applyDrag(seconds);
        for (btActionInterface* action : actions(physics)) action->updateAction(world, seconds);
    }
};

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world) { return PhysicsWorldAccess::world(world); }

void addPreStepAction(PhysicsWorld& world, btActionInterface& action) {
    PhysicsWorldAccess::actions(world).push_back(&action);
}

void removePreStepAction(PhysicsWorld& world, btActionInterface& action) {
    std::erase(PhysicsWorldAccess::actions(world), &action);
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), bullet_(std::make_unique<Bullet>()) {
    btDiscreteDynamicsWorld& world = bullet_->world;
    world.setGravity(btVector3(0, kGravity, 0));
    // Statics are many and still; they refresh their bounds themselves when moved.
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&PhysicsWorldAccess::preTick, this, true);
    engine.addSystem(*this);
}

// A world is a service and dies with its engine, whose list of systems is already gone by then,
// so it does not take itself off that list.
PhysicsWorld::~PhysicsWorld() { engine_->removeSystem(*this); }

void PhysicsWorld::physicsStep(double seconds) {
    const auto step = static_cast<btScalar>(seconds);
    for (BoxCollider* collider : colliders_)
        if (collider->active()) collider->beginStep();
    for (RigidBody* body : bodies_)
        if (body->active()) body->beginStep();
    // Exactly one Bullet step per engine step: the engine's fixed clock is the only clock.
    bullet_->world.stepSimulation(step, 0);
    for (RigidBody* body : bodies_)
        if (body->active()) body->endStep();
    findEntries();
    reportEntries();
}

void PhysicsWorld::applyDrag(float seconds) {
    for (RigidBody* body : bodies_)
        if (body->active()) body->applyDrag(seconds);
}

void PhysicsWorld::findEntries() {
    entries_.clear();
    // Every box's overlaps first, so that a body moving from one joined box into the next is
    // judged against what all of them held in the last step.
    for (BoxTrigger* trigger : triggers_) {
        trigger->touching_.clear();
        if (!trigger->active()) continue;
        const OrientedBox box = trigger->box();
        for (RigidBody* body : bodies_)
            if (body->active() && &body->object() != &trigger->object() &&
                sweptBoxTouches(box, body->sweepStart_, body->box()))
                trigger->touching_.push_back(body);
    }
    for (BoxTrigger* trigger : triggers_)
        for (RigidBody* body : trigger->touching_)
            if (!heldBefore(*trigger, *body)) entries_.push_back(Entry{body, trigger});
    for (BoxTrigger* trigger : triggers_) trigger->inside_.swap(trigger->touching_);
}

bool PhysicsWorld::heldBefore(const BoxTrigger& trigger, const RigidBody& body) const {
    const auto holds = [&body](const std::vector<RigidBody*>& bodies) {
        return std::find(bodies.begin(), bodies.end(), &body) != bodies.end();
    };
    if (holds(trigger.inside_)) return true;
    if (!trigger.joined_) return false;
    for (const BoxTrigger* other : triggers_)
        if (trigger.joins(*other) && holds(other->inside_)) return true;
    // Newly inside two joined boxes in one step, it enters the first of them only.
    for (const Entry& entry : entries_)
        if (entry.body.get() == &body && entry.trigger.get() && trigger.joins(*entry.trigger.get()))
            return true;
    return false;
}

void PhysicsWorld::reportEntries() {
    // A behaviour may switch a trigger off or hide a body while earlier entries are handled.
    for (const Entry& entry : entries_) {
        RigidBody* body = entry.body.get();
        BoxTrigger* trigger = entry.trigger.get();
        if (body && trigger && body->active() && trigger->active())
            engine_->triggerEntered(body->object(), trigger->object());
    }
    entries_.clear();
}

void PhysicsWorld::removeBody(RigidBody& body) {
    forgetOverlaps(body);
    std::erase(bodies_, &body);
}

void PhysicsWorld::forgetOverlaps(const RigidBody& body) {
    for (BoxTrigger* trigger : triggers_) std::erase(trigger->inside_, &body);
}

void PhysicsWorld::removeCollider(BoxCollider& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld::removeTrigger(BoxTrigger& trigger) { std::erase(triggers_, &trigger); }

}  // namespace velorin
