#pragma once

#include <string>
#include <vector>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/roads/road_layout.h"

namespace velorin {

/// A node of a road network, at its object's position: where segments meet, bend or end.
class RoadNode : public ComponentClass<RoadNode> {
public:
    /// The class "roadnode" with its fields `kind` ("junction", "roundabout", "culdesac"),
    /// `radius` (corner radius of a junction, or the roundabout's or turning circle's radius),
    /// `signals`, `stoplines` and `noturns` (turns a route may not take, "from>to" by the
    /// segments' object names).
    static const ClassInfo& describe();

    /// The node as the network reads it; the banned turns are left to the network.
    NodeSpec spec() const;
    /// Names of the segments of the turns banned here, as "from>to".
    const std::vector<std::string>& bannedTurns() const { return noturns_; }
    /// Whether the fields can be read; for the scene loader.
    CheckResult check() const;

private:
    std::string kind_ = "junction";
    float radius_ = 6;
    bool signals_ = false;
    bool stoplines_ = false;
    std::vector<std::string> noturns_;
};

}  // namespace velorin
