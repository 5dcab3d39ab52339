/*
 * Turns a road node's scene fields into the plain spec that the network reads, and separately
 * judges the same fields for the scene loader. spec() reports nothing: it swaps an unknown kind
 * for a junction and forces the radius into range. check() returns the first problem it finds. The
 * 0 to 60 m range is written out in both, so the two have to change together.
 */
#include "platform/roads/road_node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/roads/road_network_root.h"
#include "platform/roads/road_words.h"

namespace velorin {

namespace {

// Message text alone: the accepted words come from nodeKindNamed, so a new kind has to be added in
// both places.
constexpr std::string_view kKinds = "junction, roundabout, culdesac";

}  // namespace

const ClassInfo& RoadNode::describe() {
    static const ClassInfo info = ClassBuilder<RoadNode>("roadnode")
                                      .field<&RoadNode::kind_>("kind", FieldKind::String)
                                      .field<&RoadNode::radius_>("radius", FieldKind::Float)
                                      .field<&RoadNode::signals_>("signals", FieldKind::Bool)
                                      .field<&RoadNode::stoplines_>("stoplines", FieldKind::Bool)
                                      .field<&RoadNode::noturns_>("noturns", FieldKind::StringList)
                                      .check<&RoadNode::check>()
                                      .build();
    return info;
}

NodeSpec RoadNode::spec() const {
    NodeSpec node;
    node.name = object().path();
    const Vec3 at = object().worldPosition();
    node.position = {at.x, at.z};
    node.kind = nodeKindNamed(kind_).value_or(NodeKind::Junction);
    // std::clamp would let NaN through, so a non-finite radius becomes 6 first; 75 becomes 60.
    node.radius = std::isfinite(radius_) ? std::clamp(radius_, 0.0f, 60.0f) : 6;
    node.signals = signals_;
    node.stopLines = stoplines_;
    return node;
}

CheckResult RoadNode::check() const {
    if (!nodeKindNamed(kind_)) return CheckProblem{"kind", unknownWord(kind_, kKinds)};
    // NaN fails both comparisons, so without the finite test it would pass as in range.
    if (!std::isfinite(radius_) || radius_ < 0 || radius_ > 60)
        return CheckProblem{"radius", "should be 0 to 60 m"};
    for (const std::string& turn : noturns_)
        if (turn.find('>') == std::string::npos)
            return CheckProblem{"noturns", "\"" + turn + "\" should read \"from>to\""};
    return checkInNetwork(*this);
}

}  // namespace velorin
