#pragma once

#include <string>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// The way a lesson is driven through the town: the road nodes passed, in order, and the
/// controls a driver uses on it (the indicator buttons pressed before turns). The autopilot's
/// `route` drives it; the lesson's rule markers stand along it.
class DrivingRoute : public ComponentClass<DrivingRoute> {
public:
    /// The class "drivingroute" with its fields `nodes` (road node paths), `overrun` (the nodes
    /// of a driver who misses the turning round), `lane` (0 beside the centre line), `left` and
    /// `right` (the indicator buttons).
    static const ClassInfo& describe();

    /// The road nodes passed, in order.
    const std::vector<std::string>& nodes() const { return nodes_; }
    /// The road nodes of a driver who does not turn round where the route does and goes on
    /// instead, to turn round further on; empty when the lesson does not say.
    const std::vector<std::string>& overrun() const { return overrun_; }
    /// The lane driven: 0 beside the centre line, 1 outside it.
    int lane() const { return lane_; }
    /// The button that signals a left turn, or null.
    Object* leftIndicator() const { return left_.get(); }
    /// The button that signals a right turn, or null.
    Object* rightIndicator() const { return right_.get(); }

private:
    std::vector<std::string> nodes_;
    std::vector<std::string> overrun_;
    int lane_ = 0;
    ObjectRef left_;
    ObjectRef right_;
};

}  // namespace velorin
