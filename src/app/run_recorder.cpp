/*
 * Two engine systems that mirror each other: one writes down what drives a run, the other feeds it
 * back. The recorder gathers actions stamped with game time, one set of controls per physics step,
 * button presses tagged with a step index and the length of each frame, and hands out a trimmed
 * copy on request. For a replay, the store and clock are set first, then the playback counts steps
 * from zero and looks up controls and presses by that count. The two counts agree only if recorder
 * and playback each join their engine at the same point of the run.
 */
#include "app/run_recorder.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {

namespace {

// The actions that change the game; expectations only look, and the autopilot's controls are
// taken after every physics step instead.
std::optional<scenario::Action> recordedAction(const scenario::Action& action) {
    using namespace scenario;
    if (std::holds_alternative<AutopilotOff>(action)) return Drive{};  // it lets go of everything
    const bool changesTheGame =
        std::holds_alternative<SetStore>(action) || std::holds_alternative<SetStatic>(action) ||
        std::holds_alternative<Load>(action) || std::holds_alternative<Press>(action) ||
        std::holds_alternative<Call>(action) || std::holds_alternative<Slide>(action) ||
        std::holds_alternative<Type>(action) || std::holds_alternative<Enter>(action) ||
        std::holds_alternative<Speed>(action) || std::holds_alternative<Drive>(action);
    if (changesTheGame) return action;
    return std::nullopt;
}

}  // namespace

// The whole store is copied here because the keys the run will read are not known yet.
RunRecorder::RunRecorder(Engine& engine, std::string contentVersion, double posesEvery)
    : engine_(&engine),
      frameTime_(engine.clock().frameTime()),
      storeAtStart_(engine.store().entries()) {
    recording_.contentVersion = std::move(contentVersion);
    recording_.frameTime = ticksToSeconds(frameTime_);
    recording_.posesEvery = posesEvery;
    recording_.startTime = engine.clock().now();
    recording_.startPhysics = engine.clock().physicsTime();
    engine.addSystem(*this, SystemOrder::Recording);
    engine.store().setReadListener(this);
}

RunRecorder::~RunRecorder() {
    // The engine and its store hold plain pointers to this object, so both ties are cut before it
    // goes.
    engine_->store().setReadListener(nullptr);
    engine_->removeSystem(*this);
}

void RunRecorder::acted(const scenario::Action& action) {
    if (std::optional<scenario::Action> kept = recordedAction(action))
        recording_.actions.commands.push_back({0, engine_->clock().seconds(), std::move(*kept), {}});
}

Recording RunRecorder::recording() const {
    Recording made = recording_;
    // A key is kept with its value from the start, even if the run changed it before reading it: 5
    // at the start, set to 9, then read, is recorded as 5. A key absent at the start is left out.
    for (const auto& entry : storeAtStart_)
        if (keysRead_.contains(entry.first)) made.store.push_back(entry);
    made.actions.commands.push_back({0, engine_->clock().seconds(), scenario::Until{}, {}});
    // An empty list stands for a constant frame time; a single differing frame keeps them all.
    if (std::all_of(made.frames.begin(), made.frames.end(),
                    [this](Ticks frame) { return frame == frameTime_; }))
        made.frames.clear();
    return made;
}

void RunRecorder::pressedInStep(const Object& button) {
    // The running step's controls are not appended yet, so the size is its index: after seven
    // finished steps this is step 7, counted from zero. It must therefore be called before this
    // recorder's own turn in the step.
    recording_.presses.push_back({recording_.controls.size(), button.path()});
}

void RunRecorder::physicsStep(double) {
    const DrivingInput& input = engine_->service<DrivingInput>();
    recording_.controls.push_back(DriveCommand{input.throttle(), input.brake(),
                                               input.handBrake() ? 1.0f : 0.0f, input.steer()});
}

void RunRecorder::lateFrame() { recording_.frames.push_back(engine_->clock().lastRealDuration()); }

void RunRecorder::controlsBeforeFrame() {
    const DrivingInput& input = engine_->service<DrivingInput>();
    const DriveCommand now{input.throttle(), input.brake(), input.handBrake() ? 1.0f : 0.0f,
                           input.steer()};
    if (!recording_.controls.empty()) {
        // Step 5 runs on what playback sets after step 4, so a throttle moved from 0.2 to 0.8
        // between them belongs in entry 4.
        recording_.controls.back() = now;
        return;
    }
    // Before the first step only an action between frames sets them.
    const auto& commands = recording_.actions.commands;
    const auto held = std::find_if(commands.rbegin(), commands.rend(), [](const auto& command) {
        return std::holds_alternative<scenario::Drive>(command.action);
    });
    const scenario::Drive last =
        held == commands.rend() ? scenario::Drive{} : std::get<scenario::Drive>(held->action);
    // The field order differs from DriveCommand's: steer comes second here, last there.
    const scenario::Drive wanted{now.throttle, now.steer, now.brake, now.handBrake > 0};
    // Without this check, each frame before the first step would add another identical action.
    if (!(wanted == last)) acted(wanted);
}

void RunRecorder::keyRead(std::string_view key) {
    if (!keysRead_.contains(key)) keysRead_.emplace(key);
}

void startReplay(Engine& engine, const Recording& recording) {
    for (const auto& [key, value] : recording.store) {
        if (const int* i = std::get_if<int>(&value)) engine.store().setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine.store().setFloat(key, *f);
        else engine.store().setString(key, std::get<std::string>(value));
    }
    // Playback changes the frame time only after a frame has ended, so the first one is set here.
    engine.clock().setFrameTime(recording.frames.empty() ? secondsToTicks(recording.frameTime)
                                                         : recording.frames.front());
    engine.clock().startAt(recording.startTime, recording.startPhysics);
}

ControlsPlayback::ControlsPlayback(Engine& engine, std::vector<DriveCommand> controls,
                                   std::vector<StepPress> presses, std::vector<Ticks> frames)
    : engine_(&engine), controls_(std::move(controls)), presses_(std::move(presses)),
      frames_(std::move(frames)) {
    engine.addSystem(*this, SystemOrder::Replay);
}

void ControlsPlayback::lateFrame() {
    // Entry 0 is already in use, hence the increment first. Past the end, the last duration stays.
    if (++nextFrame_ < frames_.size()) engine_->clock().setFrameTime(frames_[nextFrame_]);
}

ControlsPlayback::~ControlsPlayback() { engine_->removeSystem(*this); }

void ControlsPlayback::physicsStep(double) {
    const std::size_t step = next_++;
    // Presses must be sorted by step, as the recorder appends them; several may share one. A
    // button that is not found is skipped, and the index still moves on.
    for (; nextPress_ < presses_.size() && presses_[nextPress_].step == step; ++nextPress_) {
        Scene* scene = engine_->scene();
        if (Object* button = scene ? scene->find(presses_[nextPress_].path) : nullptr)
            Button::pressAll(*button);
    }
    // Once the recorded controls run out, the driving input is left as it stands.
    if (step >= controls_.size()) return;
    const DriveCommand& c = controls_[step];
    DrivingInput& input = engine_->service<DrivingInput>();
    input.setThrottle(c.throttle);
    input.setBrake(c.brake);
    input.setHandBrake(c.handBrake > 0);
    input.setSteer(c.steer);
}

}  // namespace velorin
