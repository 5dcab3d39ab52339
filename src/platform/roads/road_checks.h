#pragma once

#include <string>
#include <vector>

#include "platform/roads/road_network.h"

namespace velorin {

/// One fault of a road network, against the part the author should mend.
struct RoadProblem {
    enum class Part { Node, Segment, Feature };
    Part part = Part::Segment;
    /// The node or segment.
    int index = 0;
    /// For a feature, its place among its segment's features.
    int feature = 0;
    /// The field of the part it blames, or empty when it blames the part as a whole.
    std::string field;
    /// What is wrong.
    std::string what;
};

/// Every fault of `network`: segments between missing or identical nodes, segments too short
/// for their junctions, roads overlapping away from a node they share, junctions of more than
/// four roads, cul-de-sacs that end no single road, and features past their segment's end.
std::vector<RoadProblem> checkNetwork(const RoadNetwork& network);

}  // namespace velorin
