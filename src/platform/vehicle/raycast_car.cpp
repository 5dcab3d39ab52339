#include "platform/vehicle/raycast_car.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/engine/game_clock.h"
#include "platform/physics/bullet_body.h"

namespace velorin {

namespace {
// Bullet's brakes are impulses per step; ours are forces over the engine's fixed step.
constexpr float kStepSeconds = 1.0f / GameClock::kPhysicsRate;
// Below this forward speed a held brake pedal reverses instead of braking.
constexpr float kReverseBelow = 0.3f;
constexpr float kReverseTopSpeed = 20 / 3.6f;
constexpr float kReverseShare = 0.5f;
// Rolling resistance and engine braking when no pedal is pressed, m/s².
constexpr float kCoastDeceleration = 0.3f;
// Steering lock halves at this speed, so a full turn stays drivable on a fast road.
constexpr float kSteerHalvingSpeed = 25;
// How much grip the rear wheels lose under the hand brake, so the car can slide.
constexpr float kHandBrakeGripLoss = 0.6f;
constexpr float kRollInfluence = 0.1f;

// Force from an engine that runs out of pull at its top speed.
float pull(float pedal, float force, float speed, float topSpeed) {
    if (pedal <= 0 || topSpeed <= 0) return 0;
    return pedal * force * std::clamp(1 - speed / topSpeed, 0.0f, 1.0f);
}
}  // namespace

namespace {
// The nearest hit that is not the car itself.
struct NearestOther : btCollisionWorld::ClosestRayResultCallback {
    NearestOther(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestRayResultCallback(from, to), self_(&self) {
        // The default ray test against a box errs by centimetres on a big ground box, which
        // shakes a car resting on it.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};
}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    NearestOther ray(from, to, *chassis_);
    world_->rayTest(from, to, ray);
    const btRigidBody* hit = ray.hasHit() ? btRigidBody::upcast(ray.m_collisionObject) : nullptr;
    if (!hit || !hit->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet's interface hands the ground back untyped and only reads through it.
    return const_cast<btRigidBody*>(hit);
}

RaycastCar::RaycastCar(PhysicsWorld& world, BulletBody& chassis, const CarSetup& setup)
    : world_(&world),
      chassis_(&chassis.body()),
      setup_(setup),
      raycaster_(bulletWorld(world), chassis.body()),
      vehicle_(tuning_, chassis_, &raycaster_) {
    vehicle_.setCoordinateSystem(0, 1, 2);
    addWheels();
}

RaycastCar::~RaycastCar() { setInWorld(false); }

void RaycastCar::addWheels() {
    tuning_.m_suspensionStiffness = setup_.suspensionStiffness;
    tuning_.m_suspensionDamping = setup_.suspensionDamping;
    tuning_.m_suspensionCompression = setup_.suspensionDamping * 0.8f;
    tuning_.m_frictionSlip = setup_.grip;
    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);
    const float x = setup_.track / 2;
    const float z = setup_.wheelbase / 2;
    const btVector3 places[] = {{x, setup_.wheelHeight, z},
                                {-x, setup_.wheelHeight, z},
                                {x, setup_.wheelHeight, -z},
                                {-x, setup_.wheelHeight, -z}};
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& wheel = vehicle_.addWheel(places[i], down, axle, setup_.suspensionRest,
                                               setup_.wheelRadius, tuning_, i < kRearLeft);
        wheel.m_rollInfluence = kRollInfluence;
    }
}

void RaycastCar::setInWorld(bool inWorld) {
    if (inWorld == inWorld_) return;
    inWorld_ = inWorld;
    if (inWorld)
        addPreStepAction(*world_, vehicle_);
    else
        removePreStepAction(*world_, vehicle_);
}

float RaycastCar::steeringLock(float forwardSpeed) const {
    return setup_.maxSteerRadians / (1 + std::max(forwardSpeed, 0.0f) / kSteerHalvingSpeed);
}

void RaycastCar::drive(const DriveCommand& command, float forwardSpeed) {
    const float mass = chassis_->getInvMass() > 0 ? 1 / chassis_->getInvMass() : 0;
    float engine = pull(command.throttle, setup_.engineForce, forwardSpeed, setup_.topSpeed);
    float brake = 0;
    braking_ = command.brake > 0 && forwardSpeed > kReverseBelow;
    if (braking_)
        brake = command.brake * setup_.brakeForce;
    else
        engine -= pull(command.brake, setup_.engineForce * kReverseShare, -forwardSpeed,
                       kReverseTopSpeed);
    if (engine == 0 && brake == 0) brake = mass * kCoastDeceleration;
    const float frontBrake = brake / 4;
    const float rearBrake = frontBrake + command.handBrake * setup_.handBrakeForce / 2;
    const float rearEngine = command.handBrake > 0 ? 0 : engine / 2;
    const float lock = steeringLock(forwardSpeed);
    // Bullet turns a wheel towards +x for a positive angle, and +x is the car's left.
    steering_ = -command.steer * lock;
    const float rearGrip = setup_.grip * (1 - kHandBrakeGripLoss * command.handBrake);
    for (int i = kFrontLeft; i <= kFrontRight; ++i) {
        vehicle_.setSteeringValue(steering_, i);
        vehicle_.applyEngineForce(0, i);
        vehicle_.setBrake(frontBrake * kStepSeconds, i);
    }
    for (int i = kRearLeft; i <= kRearRight; ++i) {
        vehicle_.applyEngineForce(rearEngine, i);
        vehicle_.setBrake(rearBrake * kStepSeconds, i);
        vehicle_.getWheelInfo(i).m_frictionSlip = rearGrip;
    }
}

}  // namespace velorin
