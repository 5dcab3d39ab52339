/*
 * Describes a road segment to scene files, condenses its fields into a SegmentSpec and checks
 * them. spec() substitutes defaults for unknown words and non-finite numbers and clamps lanes,
 * lane width and pavement, while check() names the first field that is out of bounds. The limits
 * and word lists are written out separately in each, so a changed range has to be edited in both.
 */
#include "platform/roads/road_segment.h"

#include <algorithm>
#include <cmath>

#include "platform/roads/road_network_root.h"
#include "platform/roads/road_words.h"

namespace velorin {

const ClassInfo& RoadSegment::describe() {
    static const ClassInfo info =
        ClassBuilder<RoadSegment>("roadsegment")
            .field<&RoadSegment::from_>("from", FieldKind::Object, 0, true)
            .field<&RoadSegment::to_>("to", FieldKind::Object, 0, true)
            .field<&RoadSegment::curve_>("curve", FieldKind::String)
            .field<&RoadSegment::bend_>("bend", FieldKind::Float)
            .field<&RoadSegment::via_>("via", FieldKind::FloatList)
            .field<&RoadSegment::lanes_>("lanes", FieldKind::Int)
            .field<&RoadSegment::lanewidth_>("lanewidth", FieldKind::Float)
            .field<&RoadSegment::marking_>("marking", FieldKind::String)
            .field<&RoadSegment::kerbs_>("kerbs", FieldKind::Bool)
            .field<&RoadSegment::pavement_>("pavement", FieldKind::Float)
            .field<&RoadSegment::limit_>("limit", FieldKind::Int)
            .check<&RoadSegment::check>()
            .build();
    return info;
}

SegmentSpec RoadSegment::spec() const {
    SegmentSpec segment;
    segment.curve = curveNamed(curve_).value_or(Curve::Straight);
    segment.bend = std::isfinite(bend_) ? bend_ : 0;
    // Takes the list two values at a time: 1, 2, 3 gives the single point (1, 2) and drops the 3.
    // Writing i + 1 < size rather than i < size - 1 matters for an empty list, where the unsigned
    // subtraction would wrap. A pair with one non-finite half is left out whole.
    for (std::size_t i = 0; i + 1 < via_.size(); i += 2)
        if (std::isfinite(via_[i]) && std::isfinite(via_[i + 1])) segment.via.push_back({via_[i], via_[i + 1]});
    // The network is worked out before the checks report, so it takes only sane values.
    segment.lanes = std::clamp(lanes_, 1, 2);
    // The fallback equals the field's default; a finite 1 is raised to 2.5 and a 9 lowered to 5.
    segment.laneWidth = std::isfinite(lanewidth_) ? std::clamp(lanewidth_, 2.5f, 5.0f) : 3.25f;
    segment.marking = markingNamed(marking_).value_or(Marking::Dashed);
    segment.kerbs = kerbs_;
    segment.pavement = std::isfinite(pavement_) ? std::clamp(pavement_, 0.0f, 10.0f) : 2;
    segment.limit = limit_;
    return segment;
}

CheckResult RoadSegment::check() const {
    if (!curveNamed(curve_))
        return CheckProblem{"curve", unknownWord(curve_, "straight, arc, spline")};
    if (!markingNamed(marking_))
        return CheckProblem{"marking", unknownWord(marking_, "dashed, solid, double, edges, none")};
    if (lanes_ < 1 || lanes_ > 2) return CheckProblem{"lanes", "should be 1 or 2 each way"};
    if (!std::isfinite(lanewidth_) || lanewidth_ < 2.5f || lanewidth_ > 5)
        return CheckProblem{"lanewidth", "should be 2.5 to 5 m"};
    // The absolute value bounds left and right turns alike: -270 passes, -271 does not.
    if (!std::isfinite(bend_) || std::abs(bend_) > 270)
        return CheckProblem{"bend", "should be -270 to 270 degrees"};
    // An odd count is reported here, although spec() would still use the complete pairs before it.
    if (via_.size() % 2 != 0) return CheckProblem{"via", "should list x, z pairs"};
    for (const float v : via_)
        if (!std::isfinite(v)) return CheckProblem{"via", "should be finite"};
    if (!std::isfinite(pavement_) || pavement_ < 0 || pavement_ > 10)
        return CheckProblem{"pavement", "should be 0 to 10 m"};
    if (limit_ < 5 || limit_ > 130) return CheckProblem{"limit", "should be 5 to 130 km/h"};
    return checkInNetwork(*this);
}

}  // namespace velorin
