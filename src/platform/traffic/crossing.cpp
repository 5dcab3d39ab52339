/*
 * Fixes a strip on the ground and decides when people may step onto it. Enabling places the strip
 * first and then joins TrafficWorld; the placing is not repeated while enabled, so moving the
 * object later leaves the strip where it was. isOpen draws on three independent sources, a timer,
 * a shown object and a repeating cycle. The walker count kept by stepOn and stepOff holds traffic
 * back after all three have closed.
 */
#include "platform/traffic/crossing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/roads/road_feature.h"
#include "platform/roads/road_network_root.h"
#include "platform/traffic/traffic_world.h"

namespace velorin {

const ClassInfo& Crossing::describe() {
    static const ClassInfo info = ClassBuilder<Crossing>("crossing")
                                      .field<&Crossing::length_>("length", FieldKind::Float)
                                      .field<&Crossing::width_>("width", FieldKind::Float)
                                      .field<&Crossing::every_>("every", FieldKind::Float)
                                      .field<&Crossing::open_>("open", FieldKind::Float)
                                      .field<&Crossing::whileShown_>("whileShown", FieldKind::Object)
                                      .operation<&Crossing::letcross>("letcross")
                                      .build();
    return info;
}

void Crossing::onEnable() {
    lieOnTheRoad();
    engine().service<TrafficWorld>().join(*this);
}

// The object's own position and z axis are set first, so each early return below leaves a usable
// strip with the lengths written in the scene.
void Crossing::lieOnTheRoad() {
    centre_ = object().worldPosition();
    across_ = rotate(object().worldRotation(), {0, 0, 1});
    const RoadFeature* zebra = object().get<RoadFeature>();
    const Object* segment = zebra ? zebra->segment() : nullptr;
    const RoadNetworkRoot* roads = findRoadNetwork(object().scene());
    if (!zebra || !segment || !roads || zebra->spec().kind != FeatureKind::Zebra) return;
    const RoadNetwork& network = roads->network();
    const int index = network.findSegment(segment->path());
    if (index < 0) return;
    const FeatureSpec spec = zebra->spec();
    const Polyline& curve = network.curve(index);
    const GroundPoint middle = curve.pointAt(spec.at);
    const GroundPoint right = rightOf(curve.directionAt(spec.at));
    // Only x and z come from the road curve; the height stays the object's.
    centre_ = {middle.x, centre_.y, middle.z};
    across_ = {right.x, 0, right.z};
    // Kerb to kerb replaces the written length: a half width of 3.5 m gives 7.
    length_ = 2 * network.halfWidth(index);
    if (spec.length > 0) width_ = spec.length;
}

void Crossing::onDisable() {
    engine().service<TrafficWorld>().leave(*this);
    // A pedestrian may still step off after this; stepOff stops at zero, so the count cannot go
    // negative.
    walkers_ = 0;
}

void Crossing::letCross(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const Ticks until = engine().clock().now() + secondsToTicks(seconds);
    // A shorter request never cuts a longer one: open until second 10, a call at second 4 for 3
    // seconds changes nothing.
    openUntil_ = std::max(openUntil_, until);
}

bool Crossing::isOpen() const {
    const GameClock& clock = engine().clock();
    if (clock.now() < openUntil_) return true;
    if (const Object* shown = whileShown_.get(); shown && shown->active()) return true;
    // Written as negated tests so that NaN also counts as no cycle.
    if (!(every_ > 0) || !(open_ > 0)) return false;
    // The cycle counts from the clock's zero. With every 30 and open 10, second 65 is 5 into its
    // cycle and open, second 75 is 15 into it and closed.
    return std::fmod(clock.seconds(), static_cast<double>(every_)) < open_;
}

bool Crossing::covers(Vec3 point, float margin) const {
    const Vec3 off = point - centre();
    const Vec3 z = across();
    // The across direction turned a quarter on the ground, which gives the way along the road.
    const Vec3 x{z.z, 0, -z.x};
    return std::abs(dot(off, z)) <= halfLength() + margin &&
           std::abs(dot(off, x)) <= halfWidth() + margin;
}

}  // namespace velorin
