/*
 * Ties a road feature's scene fields to the network: registers them under their scene names, tells
 * the loader what is wrong with them, and turns them into the plain record the network reads.
 * Words such as the kind and the side stay strings until they are looked up. The check stops at
 * the first fault it meets, while spec reports nothing and falls back to usable values, so it
 * gives a record even for fields the check refuses.
 */
#include "platform/roads/road_feature.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/roads/road_network_root.h"
#include "platform/roads/road_segment.h"
#include "platform/roads/road_words.h"

namespace velorin {

const ClassInfo& RoadFeature::describe() {
    // Built on the first call and kept, so later calls hand back the same description.
    static const ClassInfo info = ClassBuilder<RoadFeature>("roadfeature")
                                      .field<&RoadFeature::kind_>("kind", FieldKind::String)
                                      .field<&RoadFeature::segment_>("segment", FieldKind::Object)
                                      .field<&RoadFeature::at_>("at", FieldKind::Float)
                                      .field<&RoadFeature::length_>("length", FieldKind::Float)
                                      .field<&RoadFeature::side_>("side", FieldKind::String)
                                      .field<&RoadFeature::limit_>("limit", FieldKind::Int)
                                      .field<&RoadFeature::height_>("height", FieldKind::Float)
                                      .check<&RoadFeature::check>()
                                      .build();
    return info;
}

FeatureSpec RoadFeature::spec() const {
    FeatureSpec feature;
    feature.name = object().path();
    // An unknown word becomes a stop line and a number that is not finite its default, while a
    // length of 1200 is cut to 1000.
    feature.kind = featureKindNamed(kind_).value_or(FeatureKind::StopLine);
    feature.at = std::isfinite(at_) ? at_ : 0;
    feature.length = std::isfinite(length_) ? std::clamp(length_, 0.0f, 1000.0f) : 0;
    feature.side = sideNamed(side_).value_or(Side::Forward);
    feature.limit = limit_;
    feature.height = std::isfinite(height_) ? std::clamp(height_, 0.1f, 100.0f) : 8;
    return feature;
}

Object* RoadFeature::segment() const {
    // A named object wins over the parent even when it is no road segment: the result is then
    // null, with no second try at the parent.
    Object* on = segment_.get() ? segment_.get() : object().parent();
    return on && on->get<RoadSegment>() ? on : nullptr;
}

CheckResult RoadFeature::check() const {
    const std::optional<FeatureKind> kind = featureKindNamed(kind_);
    if (!kind)
        return CheckProblem{"kind", unknownWord(kind_,
                                 "stopline, giveway, zebra, speedsign, parking, turningbay, "
                                 "buildings, trees, fields, farm, lamps")};
    if (!segment())
        return CheckProblem{"segment", segment_.get() ? "names no roadsegment"
                                                      : "is not set, and the parent is no roadsegment"};
    if (!sideNamed(side_)) return CheckProblem{"side", unknownWord(side_, "forward, backward, both")};
    if (!std::isfinite(at_) || at_ < 0) return CheckProblem{"at", "should be 0 m or more"};
    if (!std::isfinite(length_) || length_ < 0 || length_ > 1000)
        return CheckProblem{"length", "should be 0 to 1000 m"};
    if (!std::isfinite(height_) || height_ <= 0 || height_ > 100)
        return CheckProblem{"height", "should be above 0 and at most 100 m"};
    // The limit counts for speed signs alone, so other kinds may leave it at 0.
    if (*kind == FeatureKind::SpeedSign && (limit_ < 5 || limit_ > 130))
        return CheckProblem{"limit", "a speed sign shows 5 to 130 km/h"};
    return checkInNetwork(*this);
}

}  // namespace velorin
