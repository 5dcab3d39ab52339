/*
 * Holds a replay request as one flag, so several asks before a take yield one true.
 */
#include "platform/services/replay_request.h"

#include <utility>

#include "platform/engine/engine.h"

namespace velorin {

void ReplayRequest::ask() {
    asked_ = true;
    engine_->emit("replay", {});
}

bool ReplayRequest::take() { return std::exchange(asked_, false); }

}  // namespace velorin
