#pragma once

// Road networks written in scene files: nodes, segments, features, and the queries movers
// ask of them.

#include "platform/roads/polyline.h"
#include "platform/roads/road_feature.h"
#include "platform/roads/road_layout.h"
#include "platform/roads/road_network.h"
#include "platform/roads/road_network_root.h"
#include "platform/roads/road_node.h"
#include "platform/roads/road_segment.h"

namespace velorin {

class ClassRegistry;

/// Makes the road classes known to scene files: roadnetwork, roadnode, roadsegment,
/// roadfeature.
void registerRoadClasses(ClassRegistry& registry);

}  // namespace velorin
