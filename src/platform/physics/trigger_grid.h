#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/swept_box.h"

namespace velorin {

class BoxTrigger;

/// Where the triggers of a world stand, by squares of the ground, so that a body is tested
/// only against the triggers near it. A trigger too large for the squares, or too far out for
/// them, is near everything.
class TriggerGrid {
public:
    /// The side of a square, metres.
    static constexpr float kSquare = 16;

    /// Puts `trigger` where `bounds` lie, wherever it stood before.
    void place(BoxTrigger& trigger, const WorldBounds& bounds);
    /// Forgets `trigger`.
    void remove(BoxTrigger& trigger);
    /// Adds to `near` every trigger whose squares `bounds` reach, some of them more than once.
    void collectNear(const WorldBounds& bounds, std::vector<BoxTrigger*>& near) const;

private:
    // The squares from (x0, z0) to (x1, z1), both included; or none, for a wide one.
    struct Squares {
        std::int32_t x0 = 0;
        std::int32_t z0 = 0;
        std::int32_t x1 = -1;
        std::int32_t z1 = -1;
        bool wide = false;
    };
    static Squares squaresOf(const WorldBounds& bounds);
    static std::uint64_t key(std::int32_t x, std::int32_t z);
    template <class Each>
    static void forSquares(const Squares& squares, Each each);

    std::unordered_map<std::uint64_t, std::vector<BoxTrigger*>> squares_;
    std::unordered_map<BoxTrigger*, Squares> placed_;
    std::vector<BoxTrigger*> wide_;
};

}  // namespace velorin
