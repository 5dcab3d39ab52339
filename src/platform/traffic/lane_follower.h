#pragma once

#include "platform/engine/math.h"
#include "platform/roads/polyline.h"

namespace velorin {

/// How a driver keeps to a lane: where along it the car is, the steering angle that brings the
/// car onto the lane a little ahead (pure pursuit), and the speed the bends ahead allow. Shared
/// by traffic and by the autopilot, so that both take corners alike.
class LaneFollower {
public:
    /// Metres per second squared: braking a driver plans with, and sideways in a bend.
    static constexpr float kComfortBraking = 3;
    static constexpr float kBendAcceleration = 2.5f;

    LaneFollower() = default;
    /// Follows `lane` from the point of it nearest to `position`.
    LaneFollower(Polyline lane, Vec3 position);

    /// The lane.
    const Polyline& lane() const { return lane_; }
    /// Metres along the lane where the car is.
    float along() const { return along_; }
    /// Finds the car on the lane again, near where it was.
    void track(Vec3 position);
    /// The wheel angle in radians, positive to the left, that steers a car at `position` with
    /// its nose along `nose`, moving at `speed` m/s, onto the lane ahead (or onto a line
    /// `leftBy` metres left of it).
    float wheelAngle(Vec3 position, Vec3 nose, float speed, float wheelbase,
                     float leftBy = 0) const;
    /// Metres along the lane from the car to `other` when `other` is in the lane (within
    /// `inLane` metres of its centre line) and at most `reach` metres ahead; infinity otherwise.
    float aheadInLane(Vec3 position, Vec3 other, float inLane, float reach) const;
    /// The fastest speed, m/s, that the bends within braking reach allow now.
    float bendSpeed() const;
    /// How far ahead, metres, a point `along` the lane is from the car (wrapping round a loop).
    float ahead(float along) const { return lane_.ahead(along_, along); }

private:
    Polyline lane_;
    float along_ = 0;
    // The lane's direction where the car is.
    GroundPoint heading_{0, 1};
};

}  // namespace velorin
