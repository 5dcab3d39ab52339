/*
 * Ties a scene object to a dynamic Bullet box, with poses going both ways. In each step the
 * physics world calls beginStep to take in a move made by game code, applyDrag from inside the
 * Bullet tick, endStep to write the result to the object, and box for the trigger search.
 * seenVersion_ tells the game's moves from the body's own. The Bullet body is made on first need,
 * so a mass or size set before that is only stored.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/swept_box.h"

namespace velorin {

namespace {
float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
// A scene may hold any number; a negative or non-finite drag would make the body gain speed.
float rate(float drag) { return finiteOr(drag, 0) > 0 ? drag : 0; }
}  // namespace

const ClassInfo& RigidBody::describe() {
    static const ClassInfo info = ClassBuilder<RigidBody>("rigidbody")
                                      .field<&RigidBody::mass_>("mass", FieldKind::Float)
                                      .field<&RigidBody::drag_>("drag", FieldKind::Float)
                                      .field<&RigidBody::angularDrag_>("angularDrag", FieldKind::Float)
                                      .field<&RigidBody::sizeX_>("sizeX", FieldKind::Float)
                                      .field<&RigidBody::sizeY_>("sizeY", FieldKind::Float)
                                      .field<&RigidBody::sizeZ_>("sizeZ", FieldKind::Float)
                                      .build();
    return info;
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (world_) world_->removeBody(*this);
}

BulletBody& bulletBody(RigidBody& body) { return body.bullet(); }

BulletBody& RigidBody::bullet() {
    if (!bullet_) {
        // A mass of zero or less becomes 1, because BulletBody treats 0 as static.
        const float mass = finiteOr(mass_, 1) > 0 ? mass_ : 1;
        bullet_ = std::make_unique<BulletBody>(size(), mass, worldTransformOf(object()));
        seenVersion_ = object().transformVersion();
    }
    return *bullet_;
}

void RigidBody::attached() {
    world_ = &engine().service<PhysicsWorld>();
    world_->addBody(*this);
    bullet();
}

void RigidBody::activeChanged() {
    if (!world_) return;
    // A body switched off and on again between two steps then counts as a new entry in a trigger
    // it is still inside.
    if (!active()) world_->forgetOverlaps(*this);
    bullet().setInWorld(bulletWorld(*world_), active());
}

void RigidBody::setMass(float mass) {
    mass_ = finiteOr(mass, 1) > 0 ? mass : 1;
    if (bullet_) bullet_->setMass(mass_);
}

void RigidBody::setSize(Vec3 size) {
    sizeX_ = size.x;
    sizeY_ = size.y;
    sizeZ_ = size.z;
    if (bullet_) bullet_->setSize(this->size());
}

void RigidBody::setDrag(float drag) {
    drag_ = rate(drag);
    Engine& e = engine();
    if (e.tracing()) {
        const std::string path = object().path();
        e.emit("drag", {{"obj", path}, {"value", static_cast<double>(drag_)}});
    }
}

Vec3 RigidBody::linearVelocity() const {
    // Reading does not create the body; until there is one the velocity is zero.
    return bullet_ ? fromBullet(bullet_->body().getLinearVelocity()) : Vec3{};
}

void RigidBody::setLinearVelocity(Vec3 velocity) {
    const Vec3 v{finiteOr(velocity.x, 0), finiteOr(velocity.y, 0), finiteOr(velocity.z, 0)};
    bullet().body().setLinearVelocity(toBullet(v));
}

void RigidBody::beginStep() {
    btRigidBody& body = bullet().body();
    if (object().transformVersion() != seenVersion_) {
        // Game code placed the object: the body jumps there with its velocity kept.
        body.setWorldTransform(worldTransformOf(object()));
        seenVersion_ = object().transformVersion();
    }
    // Taken after the jump above, so the sweep covers only this step's own motion and a teleport
    // does not enter the triggers it passes over.
    sweepStart_ = fromBullet(body.getWorldTransform().getOrigin());
}

void RigidBody::endStep() {
    const btTransform& pose = bullet().body().getWorldTransform();
    object().setWorldPosition(fromBullet(pose.getOrigin()));
    object().setWorldRotation(fromBullet(pose.getRotation()));
    // Read again after the two writes above, or the next beginStep would take the body's own
    // motion for a move by the game.
    seenVersion_ = object().transformVersion();
}

void RigidBody::applyDrag(float seconds) {
    btRigidBody& body = bullet().body();
    // Dividing by 1 + drag * seconds slows the body but cannot reverse it, however large the drag:
    // a drag of 2 over a 0.02 s step keeps 1 / 1.04, about 96 %, of the velocity.
    body.setLinearVelocity(body.getLinearVelocity() * (1 / (1 + rate(drag_) * seconds)));
    body.setAngularVelocity(body.getAngularVelocity() * (1 / (1 + rate(angularDrag_) * seconds)));
}

OrientedBox RigidBody::box() {
    const btTransform& pose = bullet().body().getWorldTransform();
    const Vec3 s = size();
    return {fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()),
            Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)} * 0.5f};
}

}  // namespace velorin
