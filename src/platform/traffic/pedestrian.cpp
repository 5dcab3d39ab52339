/*
 * Moves a figure along its way by a fixed distance each physics step. onStart works out the way
 * and which stretches of it lie on crossings; each step then checks for a knock, the end of the
 * way and the kerb before walk moves the body and limbs. The crossing's count of walkers is
 * changed through setCrossing alone, which keeps steps on and off in pairs.
 */
#include "platform/traffic/pedestrian.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/object.h"
#include "platform/traffic/path_through_pairs.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_world.h"

namespace velorin {

namespace {

constexpr float kStep = 1.0f / GameClock::kPhysicsRate;
// A stride is about this long: one swing of a leg from front to back.
constexpr float kStrideMetres = 0.7f;
// The order matches kLimbSide, and limbs_ is filled in the same order, so the three share one
// index.
constexpr std::string_view kLimbs[] = {"armL", "armR", "legL", "legR"};
// An arm swings with the opposite leg.
constexpr float kLimbSide[] = {1, -1, -1, 1};

}  // namespace

const ClassInfo& Pedestrian::describe() {
    static const ClassInfo info = ClassBuilder<Pedestrian>("pedestrian")
                                      .field<&Pedestrian::path_>("path", FieldKind::FloatList)
                                      .field<&Pedestrian::loop_>("loop", FieldKind::Bool)
                                      .field<&Pedestrian::speed_>("speed", FieldKind::Float)
                                      .field<&Pedestrian::swing_>("swing", FieldKind::Float)
                                      .build();
    return info;
}

void Pedestrian::onEnable() {
    where_ = object().worldPosition();
    engine().service<TrafficWorld>().join(*this);
}

// Stepping off here keeps a disabled figure from holding traffic at the crossing.
void Pedestrian::onDisable() {
    engine().service<TrafficWorld>().leave(*this);
    setCrossing({});
}

// The order matters: findLegs needs way_ and height_, and along_ is projected onto the finished
// way.
void Pedestrian::onStart() {
    where_ = object().worldPosition();
    body_ = object().get<BoxTrigger>();
    way_ = pathThroughPairs(path_, object(), loop_);
    height_ = where_.y;
    if (path_.size() % 2 != 0) reportAuthoringError("path needs x, z pairs: its last number is alone");
    limbs_.clear();
    // A child that is not found still takes its place in the list, so the later limbs keep their
    // signs.
    for (const std::string_view limb : kLimbs) limbs_.emplace_back(object().findChild(limb));
    findLegs();
    along_ = way_.project(groundOf(position())).along;
    walking_ = !way_.empty() && std::isfinite(speed_) && speed_ > 0;
}

// A piece of the way belongs to a crossing when its midpoint lies on the strip, give or take half
// a metre. The whole piece then counts, so the path needs corners near the kerbs: corners at 0, 4,
// 11 and 15 metres with the strip in the middle give a leg from 4 to 11.
void Pedestrian::findLegs() {
    legs_.clear();
    const auto corners = way_.points();
    const std::size_t count = way_.loop() ? corners.size() : corners.size() - (corners.empty() ? 0 : 1);
    float from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const GroundPoint a = corners[i];
        const GroundPoint b = corners[(i + 1) % corners.size()];
        const float to = from + distance(a, b);
        for (Crossing* crossing : engine().service<TrafficWorld>().crossings())
            if (crossing->covers(atHeight((a + b) * 0.5f, height_), 0.5f)) legs_.push_back({from, to, crossing});
        from = to;
    }
}

const Pedestrian::Leg* Pedestrian::legAt(float along) const {
    for (const Leg& leg : legs_)
        if (along >= leg.from && along < leg.to) return &leg;
    return nullptr;
}

bool Pedestrian::mayWalkOn(float next) const {
    // At the kerb of a closed crossing it waits, and for a car too close to stop; once on, it
    // always finishes crossing.
    for (const Leg& leg : legs_) {
        const Crossing* crossing = leg.crossing.get();
        if (!crossing || on_.get() == crossing) continue;
        // Only a leg that begins within this step matters: at 3.99 with a step of 0.02, a leg from
        // 4 is checked. `next` is not wrapped, so the difference stays the step length at a loop's
        // join.
        if (way_.ahead(along_, leg.from) > next - along_ || way_.ahead(along_, leg.from) < 0) continue;
        if (!crossing->isOpen() || carComing(*crossing)) return false;
    }
    return true;
}

bool Pedestrian::carComing(const Crossing& crossing) const {
    for (const TrafficCar* car : engine().service<TrafficWorld>().cars())
        if (car->cannotStopBefore(crossing)) return true;
    return false;
}

void Pedestrian::onPhysicsStep() {
    if (knocked_ || !walking_) return;
    // A disabled trigger is the sign of a knock. Nothing here clears knocked_ again, and leaving
    // the crossing lets the traffic go on.
    if (const BoxTrigger* trigger = body_.get(); trigger && !trigger->enabled()) {
        knocked_ = true;
        setCrossing({});
        return;
    }
    const float metres = speed_ * kStep;
    if (!way_.loop() && along_ >= way_.length()) return;
    if (!mayWalkOn(along_ + metres)) return;
    walk(metres);
}

void Pedestrian::walk(float metres) {
    along_ = way_.wrap(along_ + metres);
    const Leg* leg = legAt(along_);
    setCrossing(leg ? leg->crossing : ComponentRef<Crossing>());
    const GroundPoint facing = way_.directionAt(along_);
    Object& me = object();
    where_ = atHeight(way_.pointAt(along_), height_);
    me.setWorldPosition(where_);
    me.setWorldRotation(axisAngle({0, 1, 0}, std::atan2(facing.x, facing.z) * 180 / std::numbers::pi_v<float>));
    // Each stride adds half a turn of phase, so 1.4 metres make a full swing there and back; the
    // remainder keeps the phase small.
    phase_ = std::fmod(phase_ + metres / kStrideMetres * std::numbers::pi_v<float>,
                       2 * std::numbers::pi_v<float>);
    swingLimbs();
}

void Pedestrian::swingLimbs() {
    // At the height of a 30 degree swing armL and legR stand at 30 and armR and legL at -30. This
    // replaces the limb's local rotation, so a pose set on it before is lost.
    const float angle = swing_ * std::sin(phase_);
    for (std::size_t i = 0; i < limbs_.size(); ++i)
        if (Object* limb = limbs_[i].get()) limb->setLocalRotation(axisAngle({1, 0, 0}, kLimbSide[i] * angle));
}

void Pedestrian::setCrossing(const ComponentRef<Crossing>& crossing) {
    // walk calls this on each step it takes, so without this test one figure would be counted
    // again and again.
    if (on_.get() == crossing.get()) return;
    if (Crossing* left = on_.get()) left->stepOff();
    on_ = crossing;
    if (Crossing* joined = on_.get()) joined->stepOn();
}

}  // namespace velorin
