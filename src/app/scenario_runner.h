#pragma once

#include <optional>
#include <ostream>

#include "app/autopilot.h"
#include "app/event_tally.h"
#include "app/pose_tracer.h"
#include "app/script.h"
#include "app/shared_statics.h"
#include "platform/common/result.h"

namespace velorin {

class Engine;
class Object;
class RunRecorder;

/// What a scenario reaches in the game besides the engine.
struct ScenarioGame {
    /// The statics that `static` lines set and check.
    const SharedStatics* statics = nullptr;
    /// Sets the vehicle's speed in km/h for `speed` lines.
    Status (*setVehicleSpeed)(Object& vehicle, double kmh) = nullptr;
    /// Starts the start scene for `load start`, as a launch does.
    Status (*launch)(Engine& engine) = nullptr;
};

/// Plays a scenario script on an engine between its frames, writing the trace as it goes.
/// It takes part in the engine's physics steps while it lives (for `autopilot`).
/// The first failing line stops the run; its error reads `SCRIPT:LINE: ...` followed by the
/// last trace events.
class ScenarioRunner {
public:
    /// Runs on `engine` (its store, frame time and scene builder already set); writes the
    /// trace to `trace` unless it is null.
    ScenarioRunner(Engine& engine, ScenarioGame game, std::ostream* trace);

    /// Plays the script from a fresh start of the shared statics.
    Status run(const Script& script);
    /// Starts playing `script` a piece at a time (`playTo`), from a fresh start of the shared
    /// statics, writing no trace; the script must outlive the playing.
    void begin(const Script& script);
    /// Plays the begun script's commands and frames up to game time `seconds` (the first frame
    /// ending at or after it); the next call goes on from there.
    Status playTo(double seconds);
    /// True once every command of the begun script has run.
    bool finished() const { return !begun_ || next_ >= begun_->commands.size(); }
    /// Tells `recorder` (or no one, when null) every action done between frames.
    void record(RunRecorder* recorder) { recorder_ = recorder; }
    /// The driven car: the first shown object tagged Player, or null.
    Object* vehicle() const;
    /// Traces the driven car's pose every `seconds` of game time (0: never, the default).
    void tracePoses(double seconds) { poses_.setInterval(seconds); }

private:
    Status runCommand(const scenario::Command& command);
    Status advanceTo(double seconds);
    Status waitFor(const scenario::Action& expectation, double seconds);
    Status runFrame(double towards);
    Status act(const scenario::Action& action);
    Result<Object*> object(const std::string& path) const;
    Result<Object*> liveObject(const std::string& path) const;

    Status operator()(const scenario::SetStore& c);
    Status operator()(const scenario::SetStatic& c);
    Status operator()(const scenario::Load& c);
    Status operator()(const scenario::Until& c);
    Status operator()(const scenario::Press& c);
    Status operator()(const scenario::Call& c);
    Status operator()(const scenario::Slide& c);
    Status operator()(const scenario::Type& c);
    Status operator()(const scenario::Enter& c);
    Status operator()(const scenario::Speed& c);
    Status operator()(const scenario::Drive& c);
    Status operator()(const scenario::AutopilotOn& c);
    Status operator()(const scenario::AutopilotRoute& c);
    Status operator()(const scenario::AutopilotOff& c);
    Status operator()(const scenario::ExpectPresence& c);
    Status operator()(const scenario::ExpectText& c);
    Status operator()(const scenario::ExpectStore& c);
    Status operator()(const scenario::ExpectScene& c);
    Status operator()(const scenario::ExpectStatic& c);
    Status operator()(const scenario::ExpectRoutine& c);
    Status operator()(const scenario::ExpectNear& c);
    Status operator()(const scenario::ExpectLamp& c);
    Status operator()(const scenario::ExpectErrors& c);
    Status operator()(const scenario::ExpectEvents& c);

    Engine* engine_;
    ScenarioGame game_;
    std::ostream* trace_;
    // The counts of the running script's `expect events` lines.
    std::optional<EventTally> tally_;
    // Drives for `autopilot` lines between the script's frames.
    Autopilot autopilot_;
    PoseTracer poses_;
    RunRecorder* recorder_ = nullptr;
    // The script played a piece at a time, and its next command.
    const Script* begun_ = nullptr;
    std::size_t next_ = 0;
    // When the last `within` line came true: a later `at` must not lie before it.
    double waitedTo_ = 0;
};

}  // namespace velorin
