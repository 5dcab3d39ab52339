#pragma once

#include <memory>
#include <vector>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/roads/road_network.h"
#include "platform/roads/town_meshes.h"

namespace velorin {

class Scene;
struct RoadProblem;

/// The root of a road network in a scene: the road nodes, segments and features on the
/// objects below it make one network, built once from them. Its land is the ground of the
/// whole world, walled at the edge.
class RoadNetworkRoot : public ComponentClass<RoadNetworkRoot> {
public:
    /// The class "roadnetwork" with its fields `minX`, `maxX`, `minZ`, `maxZ` (the land, in
    /// world metres) and `wall` (height of the wall round it).
    static const ClassInfo& describe();

    RoadNetworkRoot();
    ~RoadNetworkRoot() override;

    /// The network of the objects below, built on first use.
    const RoadNetwork& network() const;
    /// The object of node `node` or segment `segment` of the network.
    Object& nodeObject(int node) const;
    Object& segmentObject(int segment) const;
    /// What is drawn of the network, generated once on first use.
    const std::vector<SurfaceMesh>& surfaces() const;
    /// The height of the wall round the land.
    float wallHeight() const { return wall_; }
    /// Whether the land and the wall can be built; for the scene loader.
    CheckResult check() const;
    /// The first of the network's faults that concern `part` (a road node, segment or feature
    /// below), or what of a feature the land cannot hold; for the scene loader.
    CheckResult checkPart(const Component& part) const;

protected:
    /// Once the scene is live, its ground, kerbs, walls and houses become solid.
    void attached() override;
    void activeChanged() override;

private:
    struct Built;
    const Built& built() const;
    const std::vector<RoadProblem>& problems() const;
    const TownMeshes& meshes() const;

    float minX_ = -100, maxX_ = 100, minZ_ = -100, maxZ_ = 100;
    float wall_ = 3;
    mutable std::unique_ptr<Built> built_;
};

/// The faults of the network above `part` that concern it; for the checks of its parts.
CheckResult checkInNetwork(const Component& part);

/// For a scene with a road network: a rule marker (a tagged object with a box trigger) must
/// stand on a road or its pavement, where a driver meets it. Other components pass.
CheckResult checkMarkerOnRoad(const Component& component);

/// The road network of `scene` (the first root object carrying a "roadnetwork"), or null
/// when it has none.
const RoadNetworkRoot* findRoadNetwork(const Scene& scene);

}  // namespace velorin
