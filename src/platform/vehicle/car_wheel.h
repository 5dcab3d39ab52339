#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"

namespace velorin {

/// A car's visible wheel: rolls with the speed of the nearest car above it in the tree and,
/// on a steered axle, turns with its steering. It sets its object's own rotation, so the
/// wheel's object carries no rotation of its own in the scene.
class CarWheel : public BehaviourClass<CarWheel> {
public:
    /// The class "wheel" with its fields `radius` (metres) and `steers`.
    static const ClassInfo& describe();

    /// How far the wheel has rolled, radians about its axle.
    float rolled() const { return rolled_; }

protected:
    void onFrame() override;

private:
    float radius_ = 0.33f;
    bool steers_ = false;
    float rolled_ = 0;
};

}  // namespace velorin
