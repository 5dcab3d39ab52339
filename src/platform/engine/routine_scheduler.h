#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/game_clock.h"
#include "platform/engine/routine.h"

namespace velorin {

class Behaviour;

/// Runs the timed routines of one scene: each start is an independent run, resumed at most once
/// per frame, in start order, on the first frame after its wait has passed.
class RoutineScheduler {
public:
    /// Observes routine starts, stops and ends (for the trace).
    class Listener {
    public:
        virtual ~Listener() = default;
        /// phase is "start", "stop" (ended by a stop or by its object going away) or "end".
        virtual void routineEvent(const Behaviour& owner, std::string_view name,
                                  std::string_view phase) = 0;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts a run owned by `owner` and runs its first step at once. `name` must outlive the
    /// run (it comes from a class's routine table); empty for routines started as objects.
    void start(Behaviour& owner, std::string_view name, Routine routine, Ticks now,
               std::uint64_t frame);
    /// Ends every run of `name` on `owner`; does nothing when none runs.
    void stop(const Behaviour& owner, std::string_view name);
    /// Ends every run owned by `owner`.
    void stopAll(const Behaviour& owner);
    /// Ends every run.
    void stopEverything();
    /// Resumes, in start order, each run whose wait has passed and began before this frame.
    void resumeDue(Ticks now, std::uint64_t frame);
    /// Frees the coroutines of ended runs; only call when no routine step is executing.
    void sweep();

    /// Number of runs that have not ended.
    std::size_t runningCount() const { return running_; }
    /// Number of runs owned by `owner` that have not ended.
    std::size_t runningCount(const Behaviour& owner, std::string_view name) const;
    /// Sets the observer of starts and stops; may be null.
    void setListener(Listener* listener) { listener_ = listener; }

private:
    struct Run {
        Routine::Handle handle;
        Behaviour* owner;
        std::string_view name;
        Ticks due;
        std::uint64_t waitFrame;
        bool ended;
    };
    void resume(std::size_t index, Ticks now, std::uint64_t frame);
    void end(Run& run, std::string_view phase);

    std::vector<Run> runs_;
    std::size_t running_ = 0;
    int depth_ = 0;
    Ticks nextDue_ = 0;
    Listener* listener_ = nullptr;
};

}  // namespace velorin
