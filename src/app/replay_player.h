#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/replay_run.h"
#include "app/run_recording.h"
#include "app/shared_state_swap.h"
#include "platform/common/result.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace velorin {

class Object;
class Scene;

/// Where a car stood at a moment of a lesson, seconds from its start.
struct CarPose {
    double t = 0;
    Vec3 at;
    Quat rotation;
};

/// A mistake of the recorded lesson on its timeline: when, and the line that said why.
struct TimelineMark {
    double t = 0;
    std::string reason;
};

/// Plays a recorded lesson again on an engine of its own, beside the game it was played in:
/// on a piece at a time, or to any moment (one behind is reached by playing again from the
/// start, headless, as the run is deterministic). It knows the lesson's mistakes, and the
/// drive of the route autopilot obeying every rule on the same lesson, the ghost.
class ReplayPlayer {
public:
    /// A player of `recording` on scenes from `scenes`, at the lesson's start.
    static Result<std::unique_ptr<ReplayPlayer>> open(Recording recording,
                                                      Engine::SceneBuilder scenes);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;
    ~ReplayPlayer();

    /// Seconds from the lesson's start to now, and to its end.
    double time() const { return run_->time(); }
    double duration() const { return duration_; }
    /// Plays to `seconds` from the lesson's start (within the lesson).
    Status seekTo(double seconds);

    /// The scene being played, and its driven car; null before the lesson's load.
    Scene* scene() { return run_->engine().scene(); }
    Object* car() const { return run_->runner().vehicle(); }
    /// The lesson's mistakes, in order.
    const std::vector<TimelineMark>& mistakes() const { return mistakes_; }
    /// The ghost's drive, a pose each frame; empty when it could not drive (`ghostProblem`).
    const std::vector<CarPose>& ghost() const { return ghost_; }
    const std::string& ghostProblem() const { return ghostProblem_; }
    /// Where the ghost stands at `seconds` from the lesson's start, or null.
    const CarPose* ghostAt(double seconds) const;

private:
    ReplayPlayer(Recording recording, Engine::SceneBuilder scenes);
    std::unique_ptr<ReplayRun> freshRun();
    Status survey();
    void driveGhost();

    Recording recording_;
    Engine::SceneBuilder scenes_;
    SharedStateSwap statics_;
    double duration_ = 0;
    std::unique_ptr<ReplayRun> run_;
    std::vector<TimelineMark> mistakes_;
    std::vector<CarPose> ghost_;
    std::string ghostProblem_;
};

}  // namespace velorin
