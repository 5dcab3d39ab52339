/*
 * Gathers the nodes, segments and features below a root object into a layout, and derives from it
 * the road network, its faults, its meshes and its solid geometry. The network is made on first
 * use and kept in one cache, to which the faults and the meshes are added when first asked for.
 * Positions in the object lists match positions in the layout, so a fault given by index can be
 * traced back to a scene object. Going live hands the solid triangles over to physics, while the
 * drawn surfaces stay in the cache.
 */
#include "platform/roads/road_network_root.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/static_geometry.h"
#include "platform/roads/road_checks.h"
#include "platform/roads/road_feature.h"
#include "platform/roads/road_mesher.h"
#include "platform/roads/road_node.h"
#include "platform/roads/road_segment.h"

namespace velorin {

// The cache behind the const queries. The order of these lists is the numbering the network uses,
// so they must not be reordered once it is built.
struct RoadNetworkRoot::Built {
    std::vector<Object*> nodes;
    std::vector<Object*> segments;
    // Indexed by segment, then by the feature's place in that segment's spec.
    std::vector<std::vector<Object*>> features;
    // Optional because a network can only be constructed from a finished layout, which is filled
    // in after this struct exists.
    std::optional<RoadNetwork> network;
    // By node, the first banned turn that names no segment of it; empty where all are known.
    std::vector<std::string> unknownTurns;
    // Worked out for the scene loader's checks only: a scene being built for play was checked
    // when its content was opened.
    std::optional<std::vector<RoadProblem>> problems;
    std::optional<TownMeshes> meshes;
    // Null until attached() has run.
    std::unique_ptr<StaticGeometry> solid;
};

namespace {

struct Parts {
    std::vector<Object*> nodes, segments, features;
};

// Depth first, parents before children, which fixes the numbering of everything found. An object
// carrying several of these components enters several lists.
void gather(Object& object, Parts& parts) {
    if (object.get<RoadNode>()) parts.nodes.push_back(&object);
    if (object.get<RoadSegment>()) parts.segments.push_back(&object);
    if (object.get<RoadFeature>()) parts.features.push_back(&object);
    for (Object* child : object.children()) gather(*child, parts);
}

// A null or unlisted object gives -1, which is how an empty node reference reaches the layout.
int indexOf(const std::vector<Object*>& objects, const Object* object) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == object) return static_cast<int>(i);
    return -1;
}

// "from>to" by the segments' object names, among the segments that meet at the node.
std::optional<std::pair<int, int>> turnNamed(const std::string& words,
                                             const std::vector<Object*>& segments) {
    // Splits at the first '>', so "a>b>c" would look for segments "a" and "b>c".
    const auto split = words.find('>');
    if (split == std::string::npos) return std::nullopt;
    int from = -1, to = -1;
    // There is no early exit, so when two segments share a name the later one is taken.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i]->name() == words.substr(0, split)) from = static_cast<int>(i);
        if (segments[i]->name() == words.substr(split + 1)) to = static_cast<int>(i);
    }
    if (from < 0 || to < 0) return std::nullopt;
    return std::pair{from, to};
}

}  // namespace

const ClassInfo& RoadNetworkRoot::describe() {
    static const ClassInfo info = ClassBuilder<RoadNetworkRoot>("roadnetwork")
                                      .field<&RoadNetworkRoot::minX_>("minX", FieldKind::Float)
                                      .field<&RoadNetworkRoot::maxX_>("maxX", FieldKind::Float)
                                      .field<&RoadNetworkRoot::minZ_>("minZ", FieldKind::Float)
                                      .field<&RoadNetworkRoot::maxZ_>("maxZ", FieldKind::Float)
                                      .field<&RoadNetworkRoot::wall_>("wall", FieldKind::Float)
                                      .check<&RoadNetworkRoot::check>()
                                      .build();
    return info;
}

// Defined here, where Built is complete; the header only declares it, and the unique_ptr to it
// needs the full type to destroy it.
RoadNetworkRoot::RoadNetworkRoot() = default;
RoadNetworkRoot::~RoadNetworkRoot() = default;

// Nothing resets the cache, so changes made below the root after the first call do not reach the
// network.
const RoadNetworkRoot::Built& RoadNetworkRoot::built() const {
    if (built_) return *built_;
    built_ = std::make_unique<Built>();
    Built& b = *built_;
    Parts parts;
    gather(object(), parts);
    b.nodes = std::move(parts.nodes);
    b.segments = std::move(parts.segments);
    RoadLayout layout;
    layout.land = {minX_, maxX_, minZ_, maxZ_};
    for (const Object* node : b.nodes) layout.nodes.push_back(node->get<RoadNode>()->spec());
    for (const Object* object : b.segments) {
        const RoadSegment& segment = *object->get<RoadSegment>();
        SegmentSpec spec = segment.spec();
        // The full path names the segment in the layout, while banned turns are matched by the
        // object's short name.
        spec.name = object->path();
        spec.from = indexOf(b.nodes, segment.from());
        spec.to = indexOf(b.nodes, segment.to());
        // Its own children and the features elsewhere that name it, in the scene's order.
        std::vector<Object*>& features = b.features.emplace_back();
        for (Object* part : parts.features) {
            const RoadFeature* feature = part->get<RoadFeature>();
            // Both lists grow together, keeping their indices equal. With features A, B and C
            // where B belongs to another segment, C gets index 1 here, not 2. A feature that names
            // no listed segment joins no list.
            if (feature->segment() != object) continue;
            spec.features.push_back(feature->spec());
            features.push_back(part);
        }
        layout.segments.push_back(std::move(spec));
    }
    // Turns are resolved only now because they need the whole segment list, and before the layout
    // is moved into the network.
    b.unknownTurns.resize(b.nodes.size());
    for (std::size_t n = 0; n < b.nodes.size(); ++n)
        for (const std::string& words : b.nodes[n]->get<RoadNode>()->bannedTurns()) {
            if (const auto turn = turnNamed(words, b.segments))
                layout.nodes[n].bannedTurns.push_back(*turn);
            else if (b.unknownTurns[n].empty())
                b.unknownTurns[n] = words;
        }
    b.network.emplace(std::move(layout));
    return b;
}

const std::vector<RoadProblem>& RoadNetworkRoot::problems() const {
    const Built& b = built();
    if (b.problems) return *b.problems;
    std::vector<RoadProblem> found = checkNetwork(*b.network);
    for (std::size_t n = 0; n < b.unknownTurns.size(); ++n)
        if (!b.unknownTurns[n].empty())
            found.push_back({RoadProblem::Part::Node, static_cast<int>(n), 0, "noturns",
                             "\"" + b.unknownTurns[n] + "\" names no segment of the network"});
    // Stored through built_ because b is a const view of the same object.
    return built_->problems.emplace(std::move(found));
}

const RoadNetwork& RoadNetworkRoot::network() const { return *built().network; }

const TownMeshes& RoadNetworkRoot::meshes() const {
    const Built& b = built();
    // The mesher refers to the network rather than copying it, but lives only for this statement.
    if (!b.meshes) built_->meshes = RoadMesher(*b.network, wall_).build();
    return *b.meshes;
}

const std::vector<SurfaceMesh>& RoadNetworkRoot::surfaces() const { return meshes().surfaces; }

// Generating comes first because the next line dereferences the meshes. The solid vertices and
// indices are moved out, so nothing may rely on them in the cache afterwards; surfaces and cuts
// are left in place.
void RoadNetworkRoot::attached() {
    (void)meshes();
    TownMeshes& generated = *built_->meshes;
    built_->solid = std::make_unique<StaticGeometry>(
        engine().service<PhysicsWorld>(), std::move(generated.solidVertices),
        std::move(generated.solidIndices), generated.solidBoxes, generated.groundHeight);
    built_->solid->setInWorld(active());
}

// A change that comes before attached() has nothing to switch and is not lost, since attached()
// reads the active state itself.
void RoadNetworkRoot::activeChanged() {
    if (built_ && built_->solid) built_->solid->setInWorld(active());
}

// The index is not range-checked: -1 would turn into a huge unsigned position.
Object& RoadNetworkRoot::nodeObject(int node) const {
    return *built().nodes[static_cast<std::size_t>(node)];
}

Object& RoadNetworkRoot::segmentObject(int segment) const {
    return *built().segments[static_cast<std::size_t>(segment)];
}

// Network faults are searched before cuts, and the first match is returned, so an object with
// several shows one at a time. Matching is by object, not by component.
CheckResult RoadNetworkRoot::checkPart(const Component& part) const {
    const Built& b = built();
    const Object* at = &part.object();
    for (const RoadProblem& problem : problems()) {
        const auto index = static_cast<std::size_t>(problem.index);
        // For a feature, the problem's index is its segment: index 2 with feature 0 means
        // b.features[2][0].
        const Object* blamed =
            problem.part == RoadProblem::Part::Node      ? b.nodes[index]
            : problem.part == RoadProblem::Part::Segment ? b.segments[index]
                                                         : b.features[index][static_cast<std::size_t>(problem.feature)];
        if (blamed == at) return CheckProblem{problem.field, problem.what};
    }
    for (const FeatureCut& cut : meshes().cuts)
        if (b.features[static_cast<std::size_t>(cut.segment)][static_cast<std::size_t>(cut.feature)] == at)
            return CheckProblem{{}, cut.what};
    return {};
}

CheckResult RoadNetworkRoot::check() const {
    // Wide enough for any town and its lessons, small enough for metres in floats.
    constexpr float kWidest = 50'000;
    const auto side = [&](float low, float high, const char* field) -> CheckResult {
        // The default land, -100 to 100, spans 200 m and passes. Equal ends are refused, and so
        // are finite ends so far apart that their difference overflows to infinity.
        if (std::isfinite(low) && std::isfinite(high) && low < high && high - low <= kWidest) return {};
        return CheckProblem{field, "the land should run from min to a larger max, at most 50 km"};
    };
    // A result tests false when it holds a problem, so the first bad axis is returned.
    if (CheckResult x = side(minX_, maxX_, "maxX"); !x) return x;
    if (CheckResult z = side(minZ_, maxZ_, "maxZ"); !z) return z;
    // The finiteness test is needed for NaN, which would slip through both comparisons.
    if (!std::isfinite(wall_) || wall_ < 0.5f || wall_ > 20) return CheckProblem{"wall", "should be 0.5 to 20 m"};
    return {};
}

// The nearest root above answers; one on the part's own object is not considered, as the walk
// starts at the parent.
CheckResult checkInNetwork(const Component& part) {
    for (const Object* above = part.object().parent(); above; above = above->parent())
        if (const auto* root = above->get<RoadNetworkRoot>()) return root->checkPart(part);
    return CheckProblem{{}, "lies under no roadnetwork"};
}

CheckResult checkMarkerOnRoad(const Component& component) {
    // Beyond the kerb, a pavement and a little more, no driver passes.
    constexpr float kReach = 6;
    // Untagged triggers and all other components pass before any network is looked up.
    if (!dynamic_cast<const BoxTrigger*>(&component) || component.object().tag().empty()) return {};
    const RoadNetworkRoot* root = findRoadNetwork(component.object().scene());
    if (!root) return {};
    const Vec3 at = component.object().worldPosition();
    // Height is ignored: the distance is measured on the ground plane and is 0 on a road.
    const float off = root->network().offRoad({at.x, at.z});
    // Exactly 6 m still passes. The message rounds to whole metres, so 7.6 m is reported as 8.
    if (off <= kReach) return {};
    return CheckProblem{{}, "the marker stands " + std::to_string(static_cast<int>(std::round(off))) +
                                " m from the nearest road of " + root->object().path()};
}

// Looks only at the scene's top-level objects, not at their children.
const RoadNetworkRoot* findRoadNetwork(const Scene& scene) {
    for (const Object* object : scene.roots())
        if (const auto* root = object->get<RoadNetworkRoot>()) return root;
    return nullptr;
}

}  // namespace velorin
