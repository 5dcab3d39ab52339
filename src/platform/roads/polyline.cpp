/*
 * Keeps a path as two parallel arrays, the points and the running distance at each, and answers
 * questions about it by finding the span between two neighbouring points. Points enter through add
 * alone, which keeps the arrays equally long and drops near repeats. Offsetting, cutting and
 * reversing build new paths through the same route, so their distances are measured afresh from 0;
 * append alone extends a path in place.
 */
#include "platform/roads/polyline.h"

#include <algorithm>
#include <limits>

namespace velorin {

namespace {

// Points closer than this are one point: curves sampled at joins meet within it.
constexpr float kSamePoint = 1e-3f;

}  // namespace

Polyline::Polyline(std::vector<GroundPoint> points) {
    points_.reserve(points.size());
    distances_.reserve(points.size());
    for (const GroundPoint p : points) add(p);
}

void Polyline::add(GroundPoint p) {
    // Compares with the last point kept, not the last one given: in a run of 0.4 mm steps the
    // first two are dropped and the third, 1.2 mm away, stays.
    if (!points_.empty() && distance(points_.back(), p) < kSamePoint) return;
    distances_.push_back(points_.empty() ? 0 : distances_.back() + distance(points_.back(), p));
    points_.push_back(p);
}

std::size_t Polyline::spanAt(float along) const {
    // The span [i, i+1] holding `along`; the last span for anything beyond the end.
    const auto upper = std::upper_bound(distances_.begin(), distances_.end(), along);
    // With distances 0, 10 and 25, 10 m gives span 1, so a corner belongs to the span that leaves
    // it. 25 m gives 2, which the next line brings back to 1.
    const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - distances_.begin() - 1, 0));
    // Needs at least two points, or the subtraction wraps round; callers check this first.
    return std::min(index, points_.size() - 2);
}

GroundPoint Polyline::pointAt(float along) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.front();
    along = std::clamp(along, 0.0f, length());
    const std::size_t i = spanAt(along);
    const float span = distances_[i + 1] - distances_[i];
    const float t = span > 0 ? (along - distances_[i]) / span : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

GroundPoint Polyline::directionAt(float along) const {
    if (points_.size() < 2) return {0, 1};
    const std::size_t i = spanAt(std::clamp(along, 0.0f, length()));
    return direction(points_[i + 1] - points_[i]);
}

Polyline::Projection Polyline::project(GroundPoint p) const {
    Projection best;
    best.distance = std::numeric_limits<float>::max();
    if (points_.empty()) return {};
    if (points_.size() == 1) return {0, 0, distance(p, points_.front())};
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const GroundPoint a = points_[i];
        const GroundPoint ab = points_[i + 1] - a;
        const float span = distances_[i + 1] - distances_[i];
        // The clamp keeps the nearest point on the span. From (0, 0) to (10, 0), the point (4, 3)
        // gives t = 40 / 100 = 0.4, so along is 4, and distance and offset are both 3.
        const float t = std::clamp(dot(p - a, ab) / (span * span), 0.0f, 1.0f);
        const GroundPoint nearest = a + ab * t;
        const float d = distance(p, nearest);
        // On a tie the earlier span wins.
        if (d >= best.distance) continue;
        best.distance = d;
        best.along = distances_[i] + span * t;
        // Beyond an end of the path this is only the sideways part, so it can be smaller than the
        // distance.
        best.offset = dot(p - nearest, rightOf(ab * (1 / span)));
    }
    return best;
}

Polyline Polyline::offset(float right) const {
    if (points_.size() < 2) return *this;
    std::vector<GroundPoint> moved;
    moved.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // The first point has no span before it and the last none after, so each uses its one span
        // for both directions.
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
    // The cut ends are interpolated, and the strict comparisons below keep them from being added
    // twice. Cutting 5 to 20 m from distances 0, 10 and 25 gives points at 5, 10 and 20.
    std::vector<GroundPoint> part{pointAt(from)};
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (distances_[i] > from && distances_[i] < to) part.push_back(points_[i]);
    part.push_back(pointAt(to));
    return Polyline(std::move(part));
}

Polyline Polyline::reversed() const {
    return Polyline(std::vector<GroundPoint>(points_.rbegin(), points_.rend()));
}

void Polyline::append(const Polyline& more) {
    for (const GroundPoint p : more.points_) add(p);
}

}  // namespace velorin
