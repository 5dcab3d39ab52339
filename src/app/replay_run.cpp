/*
 * Sets up an engine, script runner and frame playback for one recorded run.
 */
#include "app/replay_run.h"

#include "app/game_wiring.h"

namespace velorin {

// Without recordedControls the playback gets no controls or presses, but still the recorded
// frames.
ReplayRun::ReplayRun(const Recording& recording, const Engine::SceneBuilder& scenes,
                     Script actions, bool recordedControls)
    : actions_(std::move(actions)),
      start_(ticksToSeconds(recording.startTime)),
      runner_(engine_, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr),
      playback_(engine_, recordedControls ? recording.controls : std::vector<DriveCommand>{},
                recordedControls ? recording.presses : std::vector<StepPress>{},
                recording.frames) {
    startReplay(engine_, recording);
    engine_.setSceneBuilder(scenes);
    runner_.begin(actions_);
}

double ReplayRun::time() const {
    return engine_.clock().seconds() - start_;
}

// The runner counts in engine time: with a start of 2 s, playing to 3 asks it for 5.
Status ReplayRun::playTo(double seconds) { return runner_.playTo(start_ + seconds); }

}  // namespace velorin
