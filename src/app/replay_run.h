#pragma once

#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "app/scenario_runner.h"
#include "app/script.h"
#include "platform/engine/engine.h"

namespace velorin {

/// A recorded run set up to play again on an engine of its own: the engine as the run began,
/// the runner of its actions, and the playback of its frames (and of its controls, unless
/// someone else drives).
class ReplayRun {
public:
    /// Plays `actions` (the recording's own, or another driver's) on scenes from `scenes`.
    ReplayRun(const Recording& recording, const Engine::SceneBuilder& scenes, Script actions,
              bool recordedControls);
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    Engine& engine() { return engine_; }
    ScenarioRunner& runner() { return runner_; }
    /// The actions played; those not yet reached may still be changed.
    Script& actions() { return actions_; }
    /// Seconds from the run's start to now.
    double time() const;
    /// Plays on to `seconds` from the run's start.
    Status playTo(double seconds);

private:
    Engine engine_;
    Script actions_;
    double start_;
    ScenarioRunner runner_;
    ControlsPlayback playback_;
};

}  // namespace velorin
