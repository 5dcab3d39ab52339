/*
 * Keeps timed routines in one vector in start order and moves each from its first step, through
 * its waits, to its end. A run that finishes or is stopped is only marked as ended; its coroutine
 * frame stays until sweep destroys it, so a step can stop its own run. Control comes in through
 * start, which runs the first step on the spot, and through resumeDue, which wakes the runs whose
 * wait is over.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine/behaviour.h"

namespace velorin {

namespace {
constexpr Ticks kNever = std::numeric_limits<Ticks>::max();
}

// Ending a run lowers its owner's counter, so the owner of any run still going must be alive here.
RoutineScheduler::~RoutineScheduler() {
    stopEverything();
    sweep();
}

void RoutineScheduler::start(Behaviour& owner, std::string_view name, Routine routine, Ticks now,
                             std::uint64_t frame) {
    const Routine::Handle handle = routine.release();
    if (!handle) return;
    runs_.push_back(Run{handle, &owner, name, now, frame, false});
    ++running_;
    ++owner.runningRoutines_;
    if (listener_) listener_->routineEvent(owner, name, "start");
    resume(runs_.size() - 1, now, frame);
}

void RoutineScheduler::resume(std::size_t index, Ticks now, std::uint64_t frame) {
    // Steps nest when one starts another routine; while depth_ is above zero, sweep leaves the
    // frames alone.
    ++depth_;
    // The step may start other runs and grow runs_, so the run is found again by index.
    runs_[index].handle.resume();
    --depth_;
    Run& run = runs_[index];
    // The step may have stopped its own run, and end has then already adjusted the counts.
    if (run.ended) return;
    if (run.handle.done()) {
        end(run, "end");
        return;
    }
    run.due = now + secondsToTicks(run.handle.promise().requestedWait);
    // Remembering the frame keeps a run with a zero wait from being resumed again in the same
    // frame.
    run.waitFrame = frame;
    nextDue_ = std::min(nextDue_, run.due);
}

void RoutineScheduler::end(Run& run, std::string_view phase) {
    run.ended = true;
    --running_;
    --run.owner->runningRoutines_;
    if (listener_) listener_->routineEvent(*run.owner, run.name, phase);
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
    if (owner.runningRoutines_ == 0) return;
    for (Run& run : runs_)
        if (!run.ended && run.owner == &owner && run.name == name) end(run, "stop");
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (Run& run : runs_)
        if (!run.ended && run.owner == &owner) end(run, "stop");
}

void RoutineScheduler::stopEverything() {
    for (Run& run : runs_)
        if (!run.ended) end(run, "stop");
}

void RoutineScheduler::resumeDue(Ticks now, std::uint64_t frame) {
    // nextDue_ is a lower bound on the due times, so most calls can return without a scan; a stop
    // leaves it as it was, which costs one needless pass at worst.
    if (now < nextDue_) return;
    // Cleared before the loop because resume and the branch below both only lower it.
    nextDue_ = kNever;
    // Runs started during this pass wait at least until the next frame, so the bound may grow.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        if (run.ended) continue;
        if (run.due <= now && run.waitFrame < frame)
            resume(i, now, frame);
        else
            nextDue_ = std::min(nextDue_, run.due <= now ? now : run.due);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (depth_ > 0 || running_ == runs_.size()) return;
    std::erase_if(runs_, [](const Run& run) {
        if (run.ended) run.handle.destroy();
        return run.ended;
    });
}

std::size_t RoutineScheduler::runningCount(const Behaviour& owner, std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(), [&](const Run& run) {
        return !run.ended && run.owner == &owner && run.name == name;
    }));
}

}  // namespace velorin
