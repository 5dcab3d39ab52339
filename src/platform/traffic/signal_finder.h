#pragma once

#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/roads/signal_head.h"

namespace velorin {

class Object;

/// The signal heads of a scene, gathered once, so that a driver planning its route can find the
/// head that governs each signalled line on it.
class SignalFinder {
public:
    /// Every signal head under `roots`.
    explicit SignalFinder(std::span<Object* const> roots);
    /// The head that faces traffic heading along `heading` at a line at `line`: the nearest
    /// within a junction's reach whose +z runs the way that traffic drives; null when none does.
    SignalHead* facing(Vec3 line, Vec3 heading) const;

private:
    void gather(std::span<Object* const> objects);
    std::vector<ComponentRef<SignalHead>> heads_;
};

/// True while a head tells traffic to wait: red or amber.
inline bool tellsToWait(const SignalHead* head) {
    const Aspect aspect = head ? head->aspect() : Aspect::Dark;
    return aspect == Aspect::Red || aspect == Aspect::Amber;
}

}  // namespace velorin
