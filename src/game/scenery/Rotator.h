#pragma once

#include <vector>

#include "game/scenery/animation_curve.h"
#include "platform/engine/behaviour.h"

/// A turntable: each frame it stands its object upright and turns it about the vertical by the
/// curve's value at the time so far, times `speed`, in degrees. The step is per frame, not per
/// second, so a turntable turns faster at a higher frame rate.
class Rotator : public velorin::BehaviourClass<Rotator> {
public:
    static const velorin::ClassInfo& describe();

    /// Time/value pairs, times rising (see AnimationCurve).
    std::vector<float> curve;
    float speed = 0;

protected:
    void onStart() override;
    void onFrame() override;

private:
    AnimationCurve shape_;
    float time = 0;
};
