#pragma once

#include <string>
#include <vector>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/roads/road_layout.h"

namespace velorin {

/// A road between two nodes of its network; the objects below it carry its features.
class RoadSegment : public ComponentClass<RoadSegment> {
public:
    /// The class "roadsegment" with its fields `from` and `to` (road nodes), `curve`
    /// ("straight", "arc", "spline"), `bend` (degrees an arc turns, positive to the left),
    /// `via` (x, z pairs a spline passes through), `lanes` (each way, 1 or 2), `lanewidth`,
    /// `marking` ("dashed", "solid", "double", "edges", "none"), `kerbs`, `pavement` (width)
    /// and `limit` (km/h).
    static const ClassInfo& describe();

    /// The node objects it joins (null when the scene left a reference empty).
    Object* from() const { return from_.get(); }
    Object* to() const { return to_.get(); }
    /// The segment as the network reads it; nodes and features are left to the network.
    SegmentSpec spec() const;
    /// Whether the fields can be read; for the scene loader.
    CheckResult check() const;

private:
    ObjectRef from_;
    ObjectRef to_;
    std::string curve_ = "straight";
    float bend_ = 0;
    std::vector<float> via_;
    int lanes_ = 1;
    float lanewidth_ = 3.25f;
    std::string marking_ = "dashed";
    bool kerbs_ = true;
    float pavement_ = 2;
    int limit_ = 50;
};

}  // namespace velorin
