#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

#include <vector>

namespace velorin {

/// Moves its own object behind and above a target every late frame, looking at it. With a
/// list of `targets` it follows the first of them that is active (the car a lesson shows), and
/// `target` otherwise; with a list and no `target` it stays put while none is active. The
/// camera eases towards its place at `smoothing` per second (0 follows rigidly), the same
/// at any frame rate; it jumps there on its first frame.
class ChaseCamera : public BehaviourClass<ChaseCamera> {
public:
    /// The class "chasecamera" with its fields `target` (object), `targets` (objects),
    /// `height`, `distance` (metres) and `smoothing` (per second).
    static const ClassInfo& describe();

    /// Metres above the target.
    float height() const { return height_; }
    /// Metres behind the target.
    float distance() const { return distance_; }
    /// Sets height and distance; a change is recorded once, with both values. Non-finite
    /// values are ignored.
    void setView(float height, float distance);
    /// Puts the camera in the driver's seat of its target, looking out along the car, instead
    /// of behind it (a choice of the player's, not of the scene, so it leaves no event).
    void setDriverSeat(bool seat) { seat_ = seat; }
    /// True while the camera sits in the driver's seat.
    bool driverSeat() const { return seat_; }
    /// Where the driver's eyes are, in the target's frame: left of the middle, above the seat.
    static constexpr Vec3 kSeatEye{0.36f, 0.3f, -0.05f};
    /// The object the camera follows now, or null.
    const Object* currentTarget() const;

protected:
    void onLateFrame() override;

private:
    void follow(const Object& target);
    void sit(const Object& target);

    ObjectRef target_;
    std::vector<ObjectRef> targets_;
    float height_ = 2.5f;
    float distance_ = 8;
    float smoothing_ = 5;
    bool placed_ = false;
    bool seat_ = false;
};

}  // namespace velorin
