#include "app/replay_player.h"

#include <algorithm>
#include <functional>

#include "game/rules/LessonCoach.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/traffic/driving_route.h"

namespace velorin {

namespace {

// Where the driven car stands after every frame.
class PoseSampler : private EngineSystem {
public:
    PoseSampler(ReplayRun& run, std::vector<CarPose>& poses) : run_(&run), poses_(&poses) {
        run.engine().addSystem(*this, SystemOrder::Tracing);
    }
    PoseSampler(const PoseSampler&) = delete;
    PoseSampler& operator=(const PoseSampler&) = delete;
    ~PoseSampler() override { run_->engine().removeSystem(*this); }

private:
    void lateFrame() override {
        if (const Object* car = run_->runner().vehicle())
            poses_->push_back({run_->time(), car->worldPosition(), car->worldRotation()});
    }

    ReplayRun* run_;
    std::vector<CarPose>* poses_;
};

template <class T>
T* firstComponent(std::span<Object* const> objects) {
    for (Object* object : objects) {
        if (T* found = object->get<T>()) return found;
        if (T* below = firstComponent<T>(object->children())) return below;
    }
    return nullptr;
}

bool drives(const scenario::Action& action) {
    return std::holds_alternative<scenario::Drive>(action) ||
           std::holds_alternative<scenario::AutopilotOn>(action) ||
           std::holds_alternative<scenario::AutopilotRoute>(action) ||
           std::holds_alternative<scenario::AutopilotOff>(action);
}

// The lesson's first frame sets it up and shows its car; the autopilot takes the wheel then.
constexpr double kAfterTheFirstFrame = 1e-6;

// The recorded lesson's start and the player's own presses (the lesson card, pause), with
// the route autopilot in place of the player's driving from the lesson's first frame on. The
// ghost keeps to its own time, so a press its lesson does not show then (the end panel's
// Replay, pressed before the ghost has finished) is passed over.
Script ghostActions(const Script& recorded) {
    Script ghost{recorded.file, {}};
    bool loaded = false;
    for (scenario::Command command : recorded.commands) {
        if (drives(command.action)) continue;
        if (auto* press = std::get_if<scenario::Press>(&command.action)) press->whenShown = true;
        ghost.commands.push_back(command);
        if (loaded || !std::holds_alternative<scenario::Load>(command.action)) continue;
        loaded = true;
        ghost.commands.push_back({command.line, command.at.value_or(0) + kAfterTheFirstFrame,
                                  scenario::AutopilotRoute{}, {}});
    }
    return ghost;
}

bool pressesOneOf(const scenario::Command& command, const DrivingRoute& route) {
    const auto* press = std::get_if<scenario::Press>(&command.action);
    if (!press) return false;
    for (const Object* indicator : {route.leftIndicator(), route.rightIndicator()})
        if (indicator && indicator->path() == press->path) return true;
    return false;
}

}  // namespace

ReplayPlayer::ReplayPlayer(Recording recording, Engine::SceneBuilder scenes)
    : recording_(std::move(recording)), scenes_(std::move(scenes)) {
    const auto& commands = recording_.actions.commands;
    if (!commands.empty() && commands.back().at)
        duration_ = std::max(0.0, *commands.back().at - ticksToSeconds(recording_.startTime));
}

ReplayPlayer::~ReplayPlayer() {
    statics_.with([this] { run_.reset(); });
}

Result<std::unique_ptr<ReplayPlayer>> ReplayPlayer::open(Recording recording,
                                                         Engine::SceneBuilder scenes) {
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer(std::move(recording), std::move(scenes)));
    const Status ready = player->statics_.with([&player]() -> Status {
        if (const Status surveyed = player->survey(); !surveyed) return surveyed;
        player->driveGhost();
        player->run_ = player->freshRun();
        return player->run_->playTo(kAfterTheFirstFrame);
    });
    if (!ready) return ready.error();
    return player;
}

std::unique_ptr<ReplayRun> ReplayPlayer::freshRun() {
    return std::make_unique<ReplayRun>(recording_, scenes_, recording_.actions, true);
}

// The lesson is shown from its first frame on, the one that sets it up and places its car.
Status ReplayPlayer::seekTo(double seconds) {
    const double target = std::clamp(seconds, kAfterTheFirstFrame, std::max(duration_, kAfterTheFirstFrame));
    return statics_.with([this, target] {
        if (target < run_->time()) run_ = freshRun();
        return run_->playTo(target);
    });
}

// Plays the whole lesson once to learn its mistakes, as its coach kept them.
Status ReplayPlayer::survey() {
    ReplayRun run(recording_, scenes_, recording_.actions, true);
    if (const Status played = run.playTo(duration_); !played) return played;
    Scene* scene = run.engine().scene();
    const LessonCoach* coach = scene ? firstComponent<LessonCoach>(scene->roots()) : nullptr;
    if (!coach) return {};
    const double startedAt = coach->startedAt() - ticksToSeconds(recording_.startTime);
    for (const Mistake& mistake : coach->mistakes())
        mistakes_.push_back({startedAt + mistake.t, mistake.reason});
    return {};
}

void ReplayPlayer::driveGhost() {
    ReplayRun run(recording_, scenes_, ghostActions(recording_.actions), false);
    PoseSampler sampler(run, ghost_);
    Status driven = run.playTo(kAfterTheFirstFrame);
    // The autopilot presses the indicators itself.
    Scene* scene = run.engine().scene();
    if (const DrivingRoute* route = scene ? firstComponent<DrivingRoute>(scene->roots()) : nullptr)
        std::erase_if(run.actions().commands, [&](const scenario::Command& command) {
            return command.at &&
                   *command.at > ticksToSeconds(recording_.startTime) + kAfterTheFirstFrame &&
                   pressesOneOf(command, *route);
        });
    if (driven) driven = run.playTo(duration_);
    if (driven) return;
    ghost_.clear();
    ghostProblem_ = driven.error().message;
}

const CarPose* ReplayPlayer::ghostAt(double seconds) const {
    const auto after = std::upper_bound(ghost_.begin(), ghost_.end(), seconds,
                                        [](double t, const CarPose& pose) { return t < pose.t; });
    if (after == ghost_.begin()) return ghost_.empty() ? nullptr : &ghost_.front();
    return &*(after - 1);
}

}  // namespace velorin
