#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/roads/road_layout.h"

namespace velorin {

/// Something on a road segment, placed by distance from the segment's first node: the segment
/// its `segment` field names, or else the one of its parent object.
class RoadFeature : public ComponentClass<RoadFeature> {
public:
    /// The class "roadfeature" with its fields `kind` ("stopline", "giveway", "zebra",
    /// "speedsign", "parking", "turningbay", "buildings", "trees", "fields", "farm", "lamps"),
    /// `segment`, `at` (metres from the first node), `length`, `side` ("forward", "backward",
    /// "both"), `limit` (a sign's km/h) and `height`.
    static const ClassInfo& describe();

    /// The feature as the network reads it.
    FeatureSpec spec() const;
    /// The object of the segment it lies on, or null when there is none.
    Object* segment() const;
    /// Whether the fields can be read; for the scene loader.
    CheckResult check() const;

private:
    std::string kind_ = "stopline";
    ObjectRef segment_;
    float at_ = 0;
    float length_ = 0;
    std::string side_ = "forward";
    int limit_ = 0;
    float height_ = 8;
};

}  // namespace velorin
