#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/roads/road_layout.h"

namespace velorin {

/// Something on the road segment of its parent object, placed by distance from the segment's
/// first node.
class RoadFeature : public ComponentClass<RoadFeature> {
public:
    /// The class "roadfeature" with its fields `kind` ("stopline", "giveway", "zebra",
    /// "speedsign", "parking", "turningbay", "buildings"), `at` (metres from the first node),
    /// `length`, `side` ("forward", "backward", "both"), `limit` (a sign's km/h) and `height`.
    static const ClassInfo& describe();

    /// The feature as the network reads it.
    FeatureSpec spec() const;
    /// Whether the fields can be read; for the scene loader.
    CheckResult check() const;

private:
    std::string kind_ = "stopline";
    float at_ = 0;
    float length_ = 0;
    std::string side_ = "forward";
    int limit_ = 0;
    float height_ = 8;
};

}  // namespace velorin
