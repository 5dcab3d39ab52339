#pragma once

// Road networks written in scene files: nodes, segments, features, and the queries movers
// ask of them.

#include "platform/roads/lamp.h"
#include "platform/roads/polyline.h"
#include "platform/roads/road_feature.h"
#include "platform/roads/road_layout.h"
#include "platform/roads/road_network.h"
#include "platform/roads/road_network_root.h"
#include "platform/roads/road_node.h"
#include "platform/roads/road_segment.h"
#include "platform/roads/signal_head.h"

namespace velorin {

class ClassRegistry;

/// Makes the road classes known to scene files: roadnetwork, roadnode, roadsegment,
/// roadfeature, signalhead, lamp.
void registerRoadClasses(ClassRegistry& registry);

}  // namespace velorin
