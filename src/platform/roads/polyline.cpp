/*
 * Keeps each point of a line beside its running distance from the start, so that a position along
 * the line leads by binary search to a piece, and from there to a point or a direction. Points
 * enter through add, which drops repeats and keeps points_, distances_ and length_ in step.
 * Distances given by callers go through wrap before pieceAt looks them up.
 */
#include "platform/roads/polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorin {

namespace {

// Points closer than this are one point: curves sampled at joins meet within it.
constexpr float kSamePoint = 1e-3f;

}  // namespace

Polyline::Polyline(std::vector<GroundPoint> points, bool loop) : loop_(loop) {
    points_.reserve(points.size());
    distances_.reserve(points.size());
    for (const GroundPoint p : points) add(p);
    // A closed square of 10 m sides given as five points keeps four, at 0, 10, 20 and 30 m. The
    // closing piece then brings the length to 40 m.
    if (loop_ && points_.size() > 2 && distance(points_.front(), points_.back()) < kSamePoint) {
        points_.pop_back();
        distances_.pop_back();
        length_ = distances_.back();
    }
    // With fewer than two points there is nothing to run round, so the flag is dropped before the
    // closing piece is measured.
    loop_ = loop_ && !empty();
    if (loop_) length_ += distance(points_.back(), points_.front());
}

// The length set here stops at the last point and leaves out a loop's closing piece, which the
// constructor adds once all points are in.
void Polyline::add(GroundPoint p) {
    if (!points_.empty() && distance(points_.back(), p) < kSamePoint) return;
    distances_.push_back(points_.empty() ? 0 : distances_.back() + distance(points_.back(), p));
    points_.push_back(p);
    length_ = distances_.back();
}

std::size_t Polyline::pieces() const {
    if (empty()) return 0;
    return loop_ ? points_.size() : points_.size() - 1;
}

// A closing piece has no next point in distances_, so it finishes at the whole length.
float Polyline::pieceFinish(std::size_t piece) const {
    return piece + 1 < distances_.size() ? distances_[piece + 1] : length_;
}

float Polyline::wrap(float along) const {
    if (empty() || !std::isfinite(along)) return 0;
    if (!loop_) return std::clamp(along, 0.0f, length_);
    // fmod keeps the sign of its first argument, hence the correction below: on a 40 m loop, -5
    // becomes 35 and 45 becomes 5.
    const float wrapped = std::fmod(along, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

std::size_t Polyline::pieceAt(float along) const {
    // A loop's last point starts its closing piece; an open line's last point starts none.
    const auto last = loop_ ? distances_.end() : distances_.end() - 1;
    // Finds the first point beyond `along`; the piece starts at the point before it, so a joint
    // belongs to the piece that leaves it. With points at 0, 10 and 20 on an open line, 20 still
    // gives piece 1. The line must not be empty, which callers test first.
    const auto after = std::upper_bound(distances_.begin(), last, along);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - distances_.begin() - 1, 0));
}

GroundPoint Polyline::pointAt(float along) const {
    if (empty()) return points_.empty() ? GroundPoint{} : points_.front();
    along = wrap(along);
    const std::size_t piece = pieceAt(along);
    const GroundPoint from = points_[piece];
    // The division by this span relies on add keeping neighbouring points apart.
    const float span = pieceFinish(piece) - pieceStart(piece);
    return from + (pieceEnd(piece) - from) * ((along - pieceStart(piece)) / span);
}

GroundPoint Polyline::directionAt(float along) const {
    if (empty()) return {0, 1};
    const std::size_t piece = pieceAt(wrap(along));
    return direction(pieceEnd(piece) - points_[piece]);
}

Polyline::Projection Polyline::project(GroundPoint p, float near, float window) const {
    if (points_.empty()) return {};
    if (empty()) return {0, 0, distance(p, points_.front())};
    std::size_t best = 0;
    float bestShare = 0;
    float bestSquared = std::numeric_limits<float>::infinity();
    const auto consider = [&](std::size_t piece) {
        const GroundPoint from = points_[piece];
        const GroundPoint step = pieceEnd(piece) - from;
        const float span = dot(step, step);
        const float share = span > 0 ? std::clamp(dot(p - from, step) / span, 0.0f, 1.0f) : 0;
        const GroundPoint off = p - (from + step * share);
        const float squared = dot(off, off);
        // Squared distances order the pieces without a root for each; on a tie the piece met first
        // stays.
        if (squared >= bestSquared) return;
        bestSquared = squared;
        best = piece;
        bestShare = share;
    };
    const std::size_t count = pieces();
    if (window < 0 || window * 2 >= length_) {
        for (std::size_t piece = 0; piece < count; ++piece) consider(piece);
    } else {
        // Walks the pieces from the one before `near - window` to the one after `near + window`.
        std::size_t piece = pieceAt(wrap(near - window));
        const std::size_t last = pieceAt(wrap(near + window));
        // The modulo carries the walk over a loop's start: on a 40 m square, near 2 with window 5
        // goes from piece 3 (37 m) to piece 0 (7 m).
        for (std::size_t visited = 0; visited < count; ++visited, piece = (piece + 1) % count) {
            consider(piece);
            if (piece == last) break;
        }
    }
    const GroundPoint from = points_[best];
    const GroundPoint step = pieceEnd(best) - from;
    const float span = pieceFinish(best) - pieceStart(best);
    const GroundPoint nearest = from + step * bestShare;
    // The offset is taken across the piece's direction, so beyond an open end it differs from the
    // distance: a point 3 m to the right and 4 m past the end has offset 3 and distance 5.
    return {pieceStart(best) + bestShare * span, dot(p - nearest, rightOf(step * (1 / span))),
            std::sqrt(bestSquared)};
}

// On an open line the gap is negative when `to` lies behind. On a 40 m loop, going from 35 to 5 is
// 10 m ahead.
float Polyline::ahead(float from, float to) const {
    const float gap = to - from;
    if (!loop_ || length_ <= 0) return gap;
    const float wrapped = std::fmod(gap, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

Polyline Polyline::offset(float right) const {
    if (points_.size() < 2) return *this;
    std::vector<GroundPoint> moved;
    moved.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const GroundPoint in = i > 0 ? direction(points_[i] - points_[i - 1])
                                     : direction(points_[i + 1] - points_[i]);
        const GroundPoint out = i + 1 < points_.size() ? direction(points_[i + 1] - points_[i]) : in;
        const GroundPoint normal = direction(rightOf(in) + rightOf(out));
        // Mitre: the corner point moves further so the band keeps its width on both sides.
        const float cosine = std::max(dot(normal, rightOf(in)), 0.25f);
        moved.push_back(points_[i] + normal * (right / cosine));
    }
    return Polyline(std::move(moved));
}

Polyline Polyline::section(float from, float to) const {
    from = std::max(from, 0.0f);
    to = std::min(to, length());
    if (to <= from || points_.size() < 2) return {};
    std::vector<GroundPoint> part{pointAt(from)};
    // Strict comparisons leave out points at the cut ends, which pointAt supplies. Cutting 5 to 15
    // from points at 0, 10 and 20 gives three points, whose distances start again at 0.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (distances_[i] > from && distances_[i] < to) part.push_back(points_[i]);
    part.push_back(pointAt(to));
    return Polyline(std::move(part));
}

Polyline Polyline::reversed() const {
    return Polyline(std::vector<GroundPoint>(points_.rbegin(), points_.rend()), loop_);
}

// A first point that repeats this line's last is dropped by add; one further off is joined by a
// straight piece.
void Polyline::append(const Polyline& more) {
    for (const GroundPoint p : more.points_) add(p);
}

}  // namespace velorin
