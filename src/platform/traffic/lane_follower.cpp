#include "platform/traffic/lane_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorin {

namespace {
// The car looks for itself this far either side of where it was.
constexpr float kTrackWindow = 15;
constexpr float kNowhere = std::numeric_limits<float>::infinity();
}  // namespace

LaneFollower::LaneFollower(Polyline lane, Vec3 position)
    : lane_(std::move(lane)),
      along_(lane_.project(groundOf(position)).along),
      heading_(lane_.directionAt(along_)) {}

void LaneFollower::track(Vec3 position) {
    along_ = lane_.project(groundOf(position), along_, kTrackWindow).along;
    heading_ = lane_.directionAt(along_);
}

float LaneFollower::wheelAngle(Vec3 position, Vec3 nose, float speed, float wheelbase,
                              float leftBy) const {
    // The point aimed at lies further ahead at speed, so that the car settles without weaving.
    const float reach = std::max(4.0f, 0.5f * std::abs(speed) + 2);
    const GroundPoint target =
        lane_.pointAt(along_ + reach) + leftOf(lane_.directionAt(along_ + reach)) * leftBy;
    const float off = wrapRadians(std::atan2(target.x - position.x, target.z - position.z) -
                                  std::atan2(nose.x, nose.z));
    return std::atan(2 * wheelbase * std::sin(off) / reach);
}

float LaneFollower::aheadInLane(Vec3 position, Vec3 other, float inLane, float reach) const {
    const float dx = other.x - position.x;
    const float dz = other.z - position.z;
    // Most of what is about lies behind or far off: those are ruled out before any search.
    if (dx * dx + dz * dz > reach * reach || dx * heading_.x + dz * heading_.z < -1) return kNowhere;
    // Where the other is on the lane, searched round the stretch ahead.
    const float at = lane_.project(groundOf(other), along_ + reach / 2, reach / 2).along;
    const GroundPoint centre = lane_.pointAt(at);
    const float ox = other.x - centre.x;
    const float oz = other.z - centre.z;
    if (ox * ox + oz * oz > inLane * inLane) return kNowhere;
    const float ahead = lane_.ahead(along_, at);
    return ahead > 0 && ahead <= reach ? ahead : kNowhere;
}

float LaneFollower::bendSpeed() const {
    // A turn of θ over d metres is a radius of about d / θ, taken at the bend acceleration;
    // the car may still brake on the way to it.
    const GroundPoint here = lane_.directionAt(along_);
    float fastest = kNowhere;
    for (const float d : {6.0f, 12.0f, 24.0f}) {
        const float turn =
            std::acos(std::clamp(dot(here, lane_.directionAt(along_ + d)), -1.0f, 1.0f));
        if (turn < 0.05f) continue;
        fastest = std::min(fastest, std::sqrt(kBendAcceleration * d / turn +
                                              2 * kComfortBraking * (d - 6)));
    }
    return fastest;
}

}  // namespace velorin
