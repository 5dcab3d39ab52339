/*
 * Measures a line of points by distance from its start. The constructor builds a table of running
 * distances; pointAt and directionAt search that table for the piece holding a distance. project
 * goes the other way, from a world point to a distance, comparing on the ground plane only.
 */
#include "platform/traffic/lane_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/object.h"

namespace velorin {

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

LanePath::LanePath(std::span<const Vec3> points, bool loop) : loop_(loop) {
    for (const Vec3& point : points)
        if (points_.empty() || velorin::length(point - points_.back()) > 1e-4f) points_.push_back(point);
    if (loop_ && points_.size() > 2 && velorin::length(points_.front() - points_.back()) <= 1e-4f)
        points_.pop_back();
    // With fewer than two points the table stays empty, so the methods that read it test empty()
    // first.
    if (points_.size() < 2) {
        loop_ = false;
        return;
    }
    // Open-path points 0, 4 and 10 metres along give starts_ {0, 4, 10}; a loop gains one more
    // entry for the piece back to the first point.
    starts_.push_back(0);
    for (std::size_t i = 0; i < pieces(); ++i)
        starts_.push_back(starts_.back() +
                          velorin::length(points_[(i + 1) % points_.size()] - points_[i]));
    length_ = starts_.back();
}

float LanePath::wrap(float along) const {
    if (empty() || !std::isfinite(along)) return 0;
    if (!loop_) return std::clamp(along, 0.0f, length_);
    const float wrapped = std::fmod(along, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

std::size_t LanePath::pieceAt(float along) const {
    // The last entry is left out of the search so that a distance equal to the whole length falls
    // in the last piece: with {0, 4, 10}, both 4 and 10 give piece 1.
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, along);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - starts_.begin() - 1, 0));
}

Vec3 LanePath::pointAt(float along) const {
    if (empty()) return points_.empty() ? Vec3{} : points_.front();
    along = wrap(along);
    const std::size_t piece = pieceAt(along);
    const Vec3 from = points_[piece];
    const Vec3 to = points_[(piece + 1) % points_.size()];
    const float span = starts_[piece + 1] - starts_[piece];
    return from + (to - from) * ((along - starts_[piece]) / span);
}

Vec3 LanePath::directionAt(float along) const {
    if (empty()) return {0, 0, 1};
    const std::size_t piece = pieceAt(wrap(along));
    const Vec3 step = points_[(piece + 1) % points_.size()] - points_[piece];
    return step * (1 / velorin::length(step));
}

float LanePath::projectOnto(std::size_t piece, Vec3 point, float& distanceSquared) const {
    const Vec3 from = flat(points_[piece]);
    const Vec3 step = flat(points_[(piece + 1) % points_.size()]) - from;
    const float span = dot(step, step);
    // A piece that runs straight up has no extent on the ground; taking its start avoids a
    // division by zero.
    const float share = span > 0 ? std::clamp(dot(flat(point) - from, step) / span, 0.0f, 1.0f) : 0;
    const Vec3 off = flat(point) - (from + step * share);
    distanceSquared = dot(off, off);
    // The share found on the ground is applied to the piece's full length, slope included, so that
    // the result agrees with starts_.
    return starts_[piece] + share * (starts_[piece + 1] - starts_[piece]);
}

float LanePath::project(Vec3 point, float near, float window) const {
    if (empty()) return 0;
    float best = 0;
    float bestSquared = std::numeric_limits<float>::infinity();
    const auto consider = [&](std::size_t piece) {
        float squared = 0;
        const float along = projectOnto(piece, point, squared);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = along;
        }
    };
    if (window < 0 || window * 2 >= length_) {
        for (std::size_t piece = 0; piece < pieces(); ++piece) consider(piece);
        return best;
    }
    // Walks the pieces from the one before `near - window` to the one after `near + window`.
    const std::size_t count = pieces();
    // On a loop of 40 metres, near 2 and window 5 start at 37 and end at 7, so the walk passes the
    // join.
    std::size_t piece = pieceAt(wrap(near - window));
    const std::size_t last = pieceAt(wrap(near + window));
    for (std::size_t visited = 0; visited < count; ++visited, piece = (piece + 1) % count) {
        consider(piece);
        if (piece == last) break;
    }
    return best;
}

float LanePath::ahead(float from, float to) const {
    const float gap = to - from;
    // On an open path a point behind gives a negative gap; on a 40 metre loop, from 38 to 2 is
    // -36, which becomes 4.
    if (!loop_ || length_ <= 0) return gap;
    const float wrapped = std::fmod(gap, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

LanePath pathThroughPairs(std::span<const float> pairs, const Object& object, bool loop) {
    const Object* frame = object.parent();
    const Vec3 origin = frame ? frame->worldPosition() : Vec3{};
    const Quat rotation = frame ? frame->worldRotation() : Quat{};
    const float height = object.worldPosition().y;
    std::vector<Vec3> points;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const Vec3 world = origin + rotate(rotation, {pairs[i], 0, pairs[i + 1]});
        points.push_back({world.x, height, world.z});
    }
    return LanePath(points, loop);
}

}  // namespace velorin
