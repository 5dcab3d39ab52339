#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run_recording.h"
#include "platform/engine/engine.h"
#include "platform/store/store_observer.h"

namespace velorin {

/// Records a scenario run's inputs while it lives: the store as it stood at the start and the
/// keys read from it, the actions done between frames, and the driving controls after every
/// physics step (taken after the autopilot's, so it must be made after the runner).
class RunRecorder : private EngineSystem, private StoreReadListener {
public:
    RunRecorder(Engine& engine, std::string contentVersion, double posesEvery);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// An action was just done between frames, at the engine's present game time.
    void acted(const scenario::Action& action);
    /// A button was pressed inside the physics step now running (by the route autopilot).
    void pressedInStep(const Object& button);
    /// A frame begins: the driving controls may have been set since the last step (by a
    /// player's hands), and the next step takes them as they stand, so they are kept as the
    /// controls after the last step.
    void controlsBeforeFrame();
    /// The recording of the run so far, ending at the present game time.
    Recording recording() const;

private:
    void physicsStep(double seconds) override;
    void lateFrame() override;
    void keyRead(std::string_view key) override;

    Engine* engine_;
    Recording recording_;
    Ticks frameTime_;
    std::vector<std::pair<std::string, StoreValue>> storeAtStart_;
    std::set<std::string, std::less<>> keysRead_;
};

/// Sets `engine` up as the recorded run began: the keys it read, its first frame's time and its
/// clock.
void startReplay(Engine& engine, const Recording& recording);

/// Plays recorded controls back: after each physics step it sets the driving controls that
/// the recorded run had after the same step, and after each frame the next frame's duration.
class ControlsPlayback : private EngineSystem {
public:
    ControlsPlayback(Engine& engine, std::vector<DriveCommand> controls,
                     std::vector<StepPress> presses, std::vector<Ticks> frames = {});
    ~ControlsPlayback() override;
    ControlsPlayback(const ControlsPlayback&) = delete;
    ControlsPlayback& operator=(const ControlsPlayback&) = delete;

private:
    void physicsStep(double seconds) override;
    void lateFrame() override;

    Engine* engine_;
    std::vector<DriveCommand> controls_;
    std::vector<StepPress> presses_;
    std::vector<Ticks> frames_;
    std::size_t next_ = 0;
    std::size_t nextPress_ = 0;
    std::size_t nextFrame_ = 0;
};

}  // namespace velorin
