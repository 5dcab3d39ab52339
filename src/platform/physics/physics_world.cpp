#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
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
    engine.addSystem(*this, SystemOrder::Physics);
}

// A world is a service and dies with its engine, whose list of systems is already gone by then,
// so it does not take itself off that list.
PhysicsWorld::~PhysicsWorld() { engine_->removeSystem(*this); }

void PhysicsWorld::physicsStep(double seconds) {
    const auto step = static_cast<btScalar>(seconds);
    followMovedColliders();
    for (RigidBody* body : bodies_)
        if (body->active()) body->beginStep();
    // Exactly one Bullet step per engine step: the engine's fixed clock is the only clock.
    bullet_->world.stepSimulation(step, 0);
    for (RigidBody* body : bodies_)
        if (body->active()) body->endStep();
    findEntries();
    reportEntries();
}

void PhysicsWorld::followMovedColliders() {
    // In creation order, so that the broadphase sees the same updates however the game moved them.
    std::sort(movedColliders_.begin(), movedColliders_.end(),
              [](const BoxCollider* a, const BoxCollider* b) { return a->created_ < b->created_; });
    for (BoxCollider* collider : movedColliders_) collider->follow();
    movedColliders_.clear();
}

void PhysicsWorld::applyDrag(float seconds) {
    for (RigidBody* body : bodies_)
        if (body->active()) body->applyDrag(seconds);
}

void PhysicsWorld::placeMovedTriggers() {
    for (BoxTrigger* trigger : moved_) {
        trigger->moved_ = false;
        triggers_.place(*trigger, boundsOf(trigger->box()));
    }
    moved_.clear();
}

// Every active body with each active trigger of another object that it touched in the step,
// by trigger and then body in creation order.
void PhysicsWorld::findTouches() {
    touches_.clear();
    for (RigidBody* body : bodies_) {
        if (!body->active()) continue;
        const OrientedBox box = body->box();
        near_.clear();
        triggers_.collectNear(sweptReach(body->sweepStart_, box), near_);
        std::sort(near_.begin(), near_.end());
        near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
        for (BoxTrigger* trigger : near_) {
            if (!trigger->active() || &body->object() == &trigger->object()) continue;
            if (sweptBoxTouches(trigger->box(), body->sweepStart_, box))
                touches_.push_back({trigger, body});
        }
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
        return a.trigger->created_ != b.trigger->created_ ? a.trigger->created_ < b.trigger->created_
                                                          : a.body->created_ < b.body->created_;
    });
}

void PhysicsWorld::findEntries() {
    placeMovedTriggers();
    findTouches();
    ++steps_;
    std::vector<BoxTrigger*> occupied;
    for (const Touch& touch : touches_) {
        BoxTrigger& trigger = *touch.trigger;
        if (trigger.touchedIn_ != steps_) {
            trigger.touchedIn_ = steps_;
            trigger.touching_.clear();
            occupied.push_back(&trigger);
        }
        trigger.touching_.push_back(touch.body);
    }
    // Every box's overlaps first, so that a body moving from one joined box into the next is
    // judged against what all of them held in the last step.
    entries_.clear();
    for (const Touch& touch : touches_)
        if (!heldBefore(*touch.trigger, *touch.body)) entries_.push_back(Entry{touch.body, touch.trigger});
    // A trigger that no body touches now has nothing inside.
    for (BoxTrigger* trigger : occupied_)
        if (trigger->touchedIn_ != steps_) trigger->inside_.clear();
    for (BoxTrigger* trigger : occupied) trigger->inside_.swap(trigger->touching_);
    occupied_.swap(occupied);
}

bool PhysicsWorld::heldBefore(const BoxTrigger& trigger, const RigidBody& body) const {
    const auto holds = [&body](const std::vector<RigidBody*>& bodies) {
        return std::find(bodies.begin(), bodies.end(), &body) != bodies.end();
    };
    if (holds(trigger.inside_)) return true;
    if (!trigger.joined_) return false;
    const Object* parent = trigger.object().parent();
    for (const Object* sibling : parent ? parent->children() : trigger.object().scene().roots())
        for (const auto& component : sibling->components())
            if (const auto* other = dynamic_cast<const BoxTrigger*>(component.get());
                other && trigger.joins(*other) && holds(other->inside_))
                return true;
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

void PhysicsWorld::addBody(RigidBody& body) {
    body.created_ = created_++;
    bodies_.push_back(&body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    forgetOverlaps(body);
    std::erase(bodies_, &body);
}

void PhysicsWorld::forgetOverlaps(const RigidBody& body) {
    for (BoxTrigger* trigger : occupied_) std::erase(trigger->inside_, &body);
}

void PhysicsWorld::addCollider(BoxCollider& collider) { collider.created_ = created_++; }

void PhysicsWorld::colliderMoved(BoxCollider& collider) {
    if (collider.moved_) return;
    collider.moved_ = true;
    movedColliders_.push_back(&collider);
}

void PhysicsWorld::removeCollider(BoxCollider& collider) { std::erase(movedColliders_, &collider); }

void PhysicsWorld::addTrigger(BoxTrigger& trigger) {
    trigger.created_ = created_++;
    triggerMoved(trigger);
}

void PhysicsWorld::removeTrigger(BoxTrigger& trigger) {
    triggers_.remove(trigger);
    std::erase(moved_, &trigger);
    std::erase(occupied_, &trigger);
}

void PhysicsWorld::triggerMoved(BoxTrigger& trigger) {
    if (trigger.moved_) return;
    trigger.moved_ = true;
    moved_.push_back(&trigger);
}

}  // namespace velorin
