/*
 * Lets two games take turns with the same process-wide statics and lesson controller. A `Scope`
 * saves the first game's values and puts the second's in place; its destructor reverses this.
 */
#include "app/shared_state_swap.h"

#include "app/game_wiring.h"
#include "game/progress/shared_state.h"

namespace velorin {

SharedStateSwap::SharedStateSwap() : second_(present()) {}

SharedStateSwap::Values SharedStateSwap::present() {
    Values values{{}, shared::lessonController};
    for (const SharedStatics::Entry& entry : gameStatics().entries())
        values.statics.push_back(entry.get());
    return values;
}

void SharedStateSwap::put(const Values& values) {
    const auto entries = gameStatics().entries();
    for (std::size_t k = 0; k < entries.size() && k < values.statics.size(); ++k)
        entries[k].set(values.statics[k]);
    shared::lessonController = values.lessonController;
}

SharedStateSwap::Scope::Scope(SharedStateSwap& swap) : swap_(&swap), first_(present()) {
    put(swap.second_);
}

SharedStateSwap::Scope::~Scope() {
    // Must come before `put`, which would overwrite what the second game has changed.
    swap_->second_ = present();
    put(first_);
}

}  // namespace velorin
