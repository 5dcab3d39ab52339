/*
 * Files triggers under 16 m squares of the ground plane, so that a lookup reads only the squares
 * its bounds cover. Placing a trigger records its squares and enters its pointer in the list of
 * each; removal reads that record, so it needs no old bounds. The grid does not own the triggers,
 * so one must be removed before it is destroyed.
 */
#include "platform/physics/trigger_grid.h"

#include <algorithm>
#include <cmath>

namespace velorin {

namespace {

// Bounds beyond this reach, or spanning more squares than this, are not split into squares:
// the square numbers stay far inside 32 bits, and a huge trigger costs one entry, not millions.
constexpr float kReach = 1e8f;
constexpr std::int64_t kMostSquares = 256;

// Rounds down, not towards zero: -1 m lies in square -1, while truncation would put it in square 0
// with +1 m.
std::int32_t squareOf(float metres) {
    return static_cast<std::int32_t>(std::floor(metres / TriggerGrid::kSquare));
}

}  // namespace

TriggerGrid::Squares TriggerGrid::squaresOf(const WorldBounds& bounds) {
    const float edges[] = {bounds.low.x, bounds.low.z, bounds.high.x, bounds.high.z};
    // NaN fails the comparison too.
    if (!std::all_of(std::begin(edges), std::end(edges),
                     [](float edge) { return std::abs(edge) <= kReach; }))
        return {.wide = true};
    const Squares squares{squareOf(bounds.low.x), squareOf(bounds.low.z), squareOf(bounds.high.x),
                          squareOf(bounds.high.z), false};
    // Counted in 64 bits because edges near kReach span about 12.5 million squares on each axis.
    // Bounds from 0 to 40 m on both axes cover squares 0 to 2, so 9 in all.
    const std::int64_t count = (std::int64_t{squares.x1} - squares.x0 + 1) *
                               (std::int64_t{squares.z1} - squares.z0 + 1);
    if (count > kMostSquares) return {.wide = true};
    return squares;
}

std::uint64_t TriggerGrid::key(std::int32_t x, std::int32_t z) {
    // The cast to unsigned stops a negative z from spreading its sign bits over the half that
    // holds x.
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
}

template <class Each>
void TriggerGrid::forSquares(const Squares& squares, Each each) {
    for (std::int32_t x = squares.x0; x <= squares.x1; ++x)
        for (std::int32_t z = squares.z0; z <= squares.z1; ++z) each(key(x, z));
}

void TriggerGrid::place(BoxTrigger& trigger, const WorldBounds& bounds) {
    // Must come first: emplace would leave an existing record unchanged, and the old squares would
    // keep the pointer.
    remove(trigger);
    const Squares squares = squaresOf(bounds);
    placed_.emplace(&trigger, squares);
    if (squares.wide) {
        wide_.push_back(&trigger);
        return;
    }
    forSquares(squares, [&](std::uint64_t square) { squares_[square].push_back(&trigger); });
}

void TriggerGrid::remove(BoxTrigger& trigger) {
    const auto found = placed_.find(&trigger);
    if (found == placed_.end()) return;
    // Copied because the erase below invalidates the iterator.
    const Squares squares = found->second;
    placed_.erase(found);
    if (squares.wide) {
        std::erase(wide_, &trigger);
        return;
    }
    forSquares(squares, [&](std::uint64_t square) {
        const auto list = squares_.find(square);
        std::erase(list->second, &trigger);
        // Dropping empty lists keeps the map from growing as triggers move about.
        if (list->second.empty()) squares_.erase(list);
    });
}

void TriggerGrid::collectNear(const WorldBounds& bounds, std::vector<BoxTrigger*>& near) const {
    near.insert(near.end(), wide_.begin(), wide_.end());
    const Squares squares = squaresOf(bounds);
    if (squares.wide) {
        // A body that far out, or sweeping that far in one step, is tested against every trigger.
        for (const auto& [trigger, placed] : placed_)
            if (!placed.wide) near.push_back(trigger);
        return;
    }
    forSquares(squares, [&](std::uint64_t square) {
        const auto list = squares_.find(square);
        if (list != squares_.end()) near.insert(near.end(), list->second.begin(), list->second.end());
    });
}

}  // namespace velorin
