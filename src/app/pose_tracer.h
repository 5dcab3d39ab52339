#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/game_clock.h"

namespace velorin {

class Object;

/// Writes where the driven car is to the trace at a fixed interval of game time, so that a
/// test or a bug report can see the way it went: a `pose` event with its object path, world
/// position (m), yaw (degrees, 0 facing +z, 90 facing +x) and speed along its nose (km/h,
/// negative while reversing). It takes part in the engine's frames while it lives.
class PoseTracer : private EngineSystem {
public:
    /// Finds the driven car with `vehicle` (null when there is none); writes nothing until an
    /// interval is set.
    PoseTracer(Engine& engine, std::function<Object*()> vehicle);
    ~PoseTracer() override;
    PoseTracer(const PoseTracer&) = delete;
    PoseTracer& operator=(const PoseTracer&) = delete;

    /// Writes a pose on the first frame at or after each multiple of `seconds` of game time;
    /// 0 writes none.
    void setInterval(double seconds);

private:
    void lateFrame() override;

    Engine* engine_;
    std::function<Object*()> vehicle_;
    Ticks interval_ = 0;
    Ticks next_ = 0;
};

}  // namespace velorin
