#include "platform/roads/road_mesher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {
namespace {

// A road north from s at the origin to n 200 m on, through the nodes `between`: each of
// `segments` runs from one node to the next.
RoadNetwork northwards(std::vector<NodeSpec> between, std::vector<SegmentSpec> segments) {
    RoadLayout layout;
    layout.land = {-50, 50, -20, 220};
    NodeSpec south, north;
    south.name = "s";
    north.name = "n";
    north.position = {0, 200};
    layout.nodes.push_back(south);
    layout.nodes.insert(layout.nodes.end(), between.begin(), between.end());
    layout.nodes.push_back(north);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        segments[i].from = static_cast<int>(i);
        segments[i].to = static_cast<int>(i + 1);
    }
    layout.segments = std::move(segments);
    return RoadNetwork(layout);
}

// One straight road north with kerbs, a sign showing 7 and houses on both sides.
RoadNetwork street() {
    SegmentSpec road;
    road.name = "road";
    FeatureSpec sign;
    sign.kind = FeatureKind::SpeedSign;
    sign.at = 50;
    sign.limit = 7;
    FeatureSpec houses;
    houses.kind = FeatureKind::Buildings;
    houses.at = 20;
    houses.length = 160;
    houses.side = Side::Both;
    road.features = {sign, houses};
    return northwards({}, {road});
}

const SurfaceMesh* find(const TownMeshes& meshes, Colour colour) {
    for (const SurfaceMesh& m : meshes.surfaces)
        if (m.colour == colour) return &m;
    return nullptr;
}

constexpr Colour kStopRed{0xc0, 0x1c, 0x24};
constexpr Colour kRim{0xc8, 0x20, 0x2a};

// A road north from s through the junction j (with stop lines, and lamps if `signals`) to n;
// on its first stretch a give-way line for the northbound lane at 40 m.
RoadNetwork throughJunction(bool signals) {
    NodeSpec junction;
    junction.name = "j";
    junction.position = {0, 100};
    junction.stopLines = true;
    junction.signals = signals;
    SegmentSpec in, out;
    in.name = "in";
    FeatureSpec giveWay;
    giveWay.kind = FeatureKind::GiveWay;
    giveWay.at = 40;
    in.features = {giveWay};
    out.name = "out";
    return northwards({junction}, {in, out});
}

struct Extent {
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};
};

Extent extentOf(std::span<const Vec3> points) {
    Extent e;
    for (const Vec3& p : points) {
        e.low = {std::min(e.low.x, p.x), std::min(e.low.y, p.y), std::min(e.low.z, p.z)};
        e.high = {std::max(e.high.x, p.x), std::max(e.high.y, p.y), std::max(e.high.z, p.z)};
    }
    return e;
}

TEST(RoadMesherTest, KerbsAndHousesAreSolidAndTheWallRingsTheLand) {
    const TownMeshes meshes = RoadMesher(street(), 3).build();
    // The kerb tops and pavements stand 0.12 m up on both sides, beyond the 3.25 m lane.
    int kerbTop = 0;
    for (const Vec3& v : meshes.solidVertices)
        if (std::abs(v.y - 0.12f) < 1e-4f && std::abs(v.x) > 3.2f) ++kerbTop;
    EXPECT_GT(kerbTop, 8);
    // Four walls and a row of houses each side, every one behind the pavement.
    int walls = 0, houses = 0;
    for (const StaticBox& box : meshes.solidBoxes) {
        if (box.size.y == 3) ++walls;
        else {
            ++houses;
            EXPECT_GT(std::abs(box.centre.x) - box.size.x / 2, 3.25f + 0.15f + 2) << box.centre.z;
        }
    }
    EXPECT_EQ(walls, 4);
    EXPECT_GE(houses, 2 * 10);
    EXPECT_FLOAT_EQ(meshes.groundHeight, -0.005f);
}

const SurfaceMesh* findMaterial(const TownMeshes& meshes, std::string_view material) {
    for (const SurfaceMesh& m : meshes.surfaces)
        if (m.material == material) return &m;
    return nullptr;
}

TEST(RoadMesherTest, HouseWallsHoldWholeWindowBaysBetweenTheirCornersAndWholeStoreys) {
    const TownMeshes meshes = RoadMesher(street(), 3).build();
    const SurfaceMesh* walls = findMaterial(meshes, "facade");
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->patternAt.size(), walls->positions.size());
    constexpr float kStorey = 3.2f;
    const auto whole = [&](float metres) {
        return metres > 0 && std::abs(metres / kStorey - std::round(metres / kStorey)) < 1e-4f;
    };
    for (std::size_t quad = 0; quad + 3 < walls->positions.size(); quad += 4) {
        float along = 0, top = 0;
        for (std::size_t i = quad; i < quad + 4; ++i) {
            const PatternPoint at = walls->patternAt[i];
            // The pattern rises with the wall from the street.
            EXPECT_NEAR(at.up, walls->positions[i].y, 1e-4f);
            EXPECT_GE(at.along, 0);
            along = std::max(along, at.along);
            top = std::max(top, at.up);
        }
        EXPECT_TRUE(whole(along)) << "a wall " << along << " m of pattern wide";
        EXPECT_TRUE(whole(top)) << "a wall " << top << " m high";
    }
    // The lower houses wear pitched roofs rising above their walls.
    float eaves = 1e9f;
    for (const StaticBox& box : meshes.solidBoxes)
        if (box.size.y != 3) eaves = std::min(eaves, box.size.y);
    const SurfaceMesh* roof = find(meshes, {0x8a, 0x4e, 0x3e});
    ASSERT_TRUE(roof);
    EXPECT_GT(std::max_element(roof->positions.begin(), roof->positions.end(),
                               [](Vec3 a, Vec3 b) { return a.y < b.y; })->y,
              eaves + 1);
}

TEST(RoadMesherTest, ASpeedSignReadsTheRightWayRoundForTheTrafficItFaces) {
    const TownMeshes meshes = RoadMesher(street(), 3).build();
    const SurfaceMesh* ink = find(meshes, {0x15, 0x15, 0x15});
    const SurfaceMesh* face = find(meshes, {0xf4, 0xf4, 0xf4});
    ASSERT_TRUE(ink && face);
    // Heading +z the driver's right is -x; a 7 has its upright bar on its reader's right.
    float faceX = 0, inkX = 0;
    for (const Vec3& v : face->positions) faceX += v.x / static_cast<float>(face->positions.size());
    for (const Vec3& v : ink->positions) inkX += v.x / static_cast<float>(ink->positions.size());
    EXPECT_LT(inkX, faceX - 0.01f);
    // The sign stands on the pavement at the right of the northbound lane, facing the traffic.
    EXPECT_LT(faceX, -3.4f);
    float nearest = 1e9f;
    for (const Vec3& v : face->positions) nearest = std::min(nearest, v.z);
    EXPECT_NEAR(nearest, 50, 0.2f);
}

// A country road east with a lane leaving it north at x = 100, lined with trees, a hedge and
// fields, a farm and lamps over its whole length.
RoadNetwork countryRoad() {
    RoadLayout layout;
    layout.land = {-50, 300, -150, 150};
    NodeSpec west, junction, east, north;
    west.name = "w";
    junction.name = "j";
    junction.position = {100, 0};
    east.name = "e";
    east.position = {250, 0};
    north.name = "n";
    north.position = {100, 120};
    layout.nodes = {west, junction, east, north};
    const auto road = [](const char* name, int from, int to) {
        SegmentSpec s;
        s.name = name;
        s.from = from;
        s.to = to;
        s.kerbs = false;
        s.pavement = 0;
        return s;
    };
    SegmentSpec main = road("main", 0, 1);
    for (const FeatureKind kind : {FeatureKind::Trees, FeatureKind::Fields, FeatureKind::Lamps}) {
        FeatureSpec f;
        f.kind = kind;
        f.length = 100;
        f.side = Side::Both;
        main.features.push_back(f);
    }
    FeatureSpec farm;
    farm.kind = FeatureKind::Farm;
    farm.at = 40;
    farm.side = Side::Forward;
    main.features.push_back(farm);
    // The same along the road on past the lane, whose mouth the scenery must leave open.
    SegmentSpec on = road("on", 1, 2);
    on.features = main.features;
    for (FeatureSpec& f : on.features) f.at = std::max(f.at - 100, 0.0f);
    layout.segments = {main, on, road("lane", 1, 3)};
    return RoadNetwork(layout);
}

TEST(RoadMesherTest, CountryScenerySeemsScatteredButKeepsOffEveryRoad) {
    const RoadNetwork network = countryRoad();
    const TownMeshes meshes = RoadMesher(network, 3).build();
    // Tree trunks stand a few metres back from every carriageway, lamp posts at its edge.
    const SurfaceMesh* bark = findMaterial(meshes, "bark");
    const SurfaceMesh* metal = findMaterial(meshes, "metal");
    ASSERT_TRUE(bark && metal);
    for (const Vec3& v : bark->positions) EXPECT_GE(network.offRoad({v.x, v.z}), 2.5f) << v.x << " " << v.z;
    int postFeet = 0;
    for (const Vec3& v : metal->positions) {
        if (v.y > 0.5f) continue;
        ++postFeet;
        EXPECT_GT(network.offRoad({v.x, v.z}), 0.2f) << v.x << " " << v.z;
        EXPECT_LT(network.offRoad({v.x, v.z}), 1.5f) << v.x << " " << v.z;
    }
    // A trunk is a box of five faces, four corners each; a post has four corners at its foot.
    EXPECT_GT(bark->positions.size(), 10u * 20);
    EXPECT_GT(postFeet, 8 * 4);
    // Nothing that stands on the ground stands on a road: the hedge breaks for the lane, the
    // farm keeps back (only the lamps' heads reach out over the road, high above it).
    for (const SurfaceMesh& mesh : meshes.surfaces) {
        // The wall round the land is the land's edge, not scenery.
        if (!mesh.standing || mesh.material == "concrete") continue;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec3 centre{};
            float lowest = 1e9f;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3 v = mesh.positions[mesh.indices[i + k]];
                centre = centre + v;
                lowest = std::min(lowest, v.y);
            }
            centre = centre * (1.0f / 3);
            if (lowest > 0.5f) continue;
            EXPECT_GT(network.offRoad({centre.x, centre.z}), 0.2f)
                << mesh.material << " at " << centre.x << " " << centre.z;
        }
    }
    // The hedge runs along both sides, and the fields behind it are not all of one crop.
    const SurfaceMesh* hedge = find(meshes, {0x3a, 0x5f, 0x2a});
    ASSERT_TRUE(hedge);
    EXPECT_GT(hedge->indices.size(), 4u * 30 * 6);
    int crops = 0;
    for (const Colour crop : {Colour{0xc9, 0xb0, 0x62}, Colour{0x7a, 0x5f, 0x45}, Colour{0x6f, 0x92, 0x4a}})
        crops += find(meshes, crop) != nullptr;
    EXPECT_GE(crops, 2);
    // Fields lie on the land, under the roads that cross them.
    const SurfaceMesh* ploughed = findMaterial(meshes, "sand");
    ASSERT_TRUE(ploughed);
    for (const Vec3& v : ploughed->positions) EXPECT_LT(v.y, 0.01f);
}

TEST(RoadMesherTest, EachStopLineWithoutLampsHasAStopSignFacingTheTrafficThatStops) {
    const TownMeshes meshes = RoadMesher(throughJunction(false), 3).build();
    const SurfaceMesh* red = find(meshes, kStopRed);
    ASSERT_NE(red, nullptr);
    // One octagon for each way into the junction, eight corners round its middle.
    ASSERT_EQ(red->positions.size(), 2u * 8 * 4);
    const SurfaceMesh* white = find(meshes, {0xf4, 0xf4, 0xf4});
    ASSERT_NE(white, nullptr);
    const std::span<const Vec3> all(red->positions);
    for (const std::span<const Vec3> octagon : {all.first(32), all.last(32)}) {
        const Extent e = extentOf(octagon);
        // As wide as it is high, flat sides all round, up at a driver's eye line and above.
        EXPECT_NEAR(e.high.x - e.low.x, 0.675f, 0.01f);
        EXPECT_NEAR(e.high.y - e.low.y, 0.675f, 0.01f);
        EXPECT_GT(e.low.y, 2.2f);
        const float middleX = (e.low.x + e.high.x) / 2;
        const float middleZ = (e.low.z + e.high.z) / 2;
        // Beside its line, 1.5 m before the junction, on the kerb side of the traffic it stops.
        const bool northbound = middleZ < 100;
        EXPECT_NEAR(middleZ, northbound ? 98.5f : 101.5f, 0.1f);
        EXPECT_LT(middleX * (northbound ? 1.0f : -1.0f), -3.4f);
        // "STOP" in white on the red, just in front of it: 19 bars of 20 corners.
        int letters = 0;
        for (const Vec3& v : white->positions) {
            const float before = northbound ? e.low.z - v.z : v.z - e.high.z;
            if (before > 0 && before < 0.05f && v.x > e.low.x && v.x < e.high.x) ++letters;
        }
        EXPECT_EQ(letters, 19 * 20);
    }
    // Its face looks at the driver coming up to it.
    for (std::size_t i = 0; i < red->normals.size(); ++i) {
        const float towardsSouth = red->positions[i].z < 100 ? -1.0f : 1.0f;
        EXPECT_NEAR(red->normals[i].z, towardsSouth, 1e-4f) << i;
    }
}
TEST(RoadMesherTest, LampsRatherThanSignsGovernASignalledJunction) {
    const TownMeshes meshes = RoadMesher(throughJunction(true), 3).build();
    EXPECT_EQ(find(meshes, kStopRed), nullptr);
}

TEST(RoadMesherTest, AGiveWayLineHasItsTriangleStandingOnItsPoint) {
    const TownMeshes meshes = RoadMesher(throughJunction(true), 3).build();
    const SurfaceMesh* rim = find(meshes, kRim);
    ASSERT_NE(rim, nullptr);
    const Extent e = extentOf(rim->positions);
    EXPECT_NEAR(e.high.z, 40, 0.1f);
    EXPECT_LT(e.high.x, -3.4f);
    // The lowest corner is the middle one; the top is a flat side.
    const auto lowest = std::min_element(rim->positions.begin(), rim->positions.end(),
                                         [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
    EXPECT_NEAR(lowest->x, (e.low.x + e.high.x) / 2, 0.01f);
    int atTop = 0;
    for (const Vec3& v : rim->positions)
        if (std::abs(v.y - e.high.y) < 1e-3f && std::abs(v.x - (e.low.x + e.high.x) / 2) > 0.3f) ++atTop;
    EXPECT_GE(atTop, 2);
}

// A country road east along the land's north wall at z = `northEdge`, with one feature of
// `kind` over most of it on the side towards the wall.
RoadNetwork underTheWall(FeatureKind kind, float northEdge) {
    RoadLayout layout;
    layout.land = {-50, 300, -150, northEdge};
    NodeSpec west, east;
    west.name = "w";
    east.name = "e";
    east.position = {250, 0};
    layout.nodes = {west, east};
    SegmentSpec& road = layout.segments.emplace_back();
    road.name = "road";
    road.from = 0;
    road.to = 1;
    road.kerbs = false;
    road.pavement = 0;
    FeatureSpec f;
    f.kind = kind;
    f.at = 20;
    f.length = 200;
    road.features = {f};
    return RoadNetwork(layout);
}

TEST(RoadMesherTest, SceneryStopsAtTheLandsWallAndSaysWhatTheLandCannotHold) {
    struct Case {
        FeatureKind kind;
        float northEdge;
        // What the check is told, or empty when the land holds the feature.
        std::string_view cut;
    };
    const Case cases[] = {
        // Fields that the wall cuts short still fill the land up to it.
        {FeatureKind::Fields, 40, ""},
        {FeatureKind::Fields, 20, "the land cannot hold it: its fields would be under 20 m deep at the north edge (z = 20 m)"},
        {FeatureKind::Buildings, 12, "the land cannot hold it: its houses would stand past the north edge (z = 12 m)"},
        {FeatureKind::Trees, 8, "the land cannot hold it: its trees would stand past the north edge (z = 8 m)"},
        {FeatureKind::Lamps, 5, "the land cannot hold it: its lamps would stand past the north edge (z = 5 m)"},
        {FeatureKind::Farm, 25, "the land cannot hold it: its farm house would stand past the north edge (z = 25 m)"},
        {FeatureKind::Farm, 60, ""},
    };
    for (const Case& c : cases) {
        const TownMeshes meshes = RoadMesher(underTheWall(c.kind, c.northEdge), 3).build();
        // Inside the wall, which stands astride the edge 0.4 m thick.
        const float inside = c.northEdge - 0.2f + 1e-3f;
        float farthest = -1e9f;
        for (const SurfaceMesh& mesh : meshes.surfaces) {
            // The wall and the ground of the land itself.
            if (mesh.material == "concrete" || mesh.colour == Colour{0x5d, 0x7f, 0x45}) continue;
            for (const Vec3& v : mesh.positions) {
                EXPECT_LE(v.z, inside) << mesh.material << " at " << v.x << " " << v.z << ", edge " << c.northEdge;
                farthest = std::max(farthest, v.z);
            }
        }
        if (c.kind == FeatureKind::Fields && c.cut.empty()) {
            EXPECT_GT(farthest, inside - 0.01f);
        }
        if (c.cut.empty()) {
            EXPECT_TRUE(meshes.cuts.empty()) << c.northEdge << ": " << meshes.cuts.front().what;
            continue;
        }
        ASSERT_EQ(meshes.cuts.size(), 1u) << c.cut;
        EXPECT_EQ(meshes.cuts[0].segment, 0);
        EXPECT_EQ(meshes.cuts[0].feature, 0);
        EXPECT_EQ(meshes.cuts[0].what, c.cut);
    }
}

TEST(RoadMesherTest, StreetLampsKeepClearOfJunctionsZebrasAndSigns) {
    RoadLayout layout = throughJunction(false).layout();
    SegmentSpec& in = layout.segments[0];
    FeatureSpec zebra, sign, lamps;
    zebra.kind = FeatureKind::Zebra;
    zebra.at = 78;
    zebra.length = 3;
    sign.kind = FeatureKind::SpeedSign;
    sign.at = 33;
    sign.limit = 30;
    lamps.kind = FeatureKind::Lamps;
    lamps.at = 5;
    lamps.length = 95;
    lamps.side = Side::Both;
    in.features.insert(in.features.end(), {zebra, sign, lamps});
    const RoadNetwork network(layout);
    const TownMeshes meshes = RoadMesher(network, 3).build();
    const SurfaceMesh* heads = findMaterial(meshes, "lens");
    ASSERT_NE(heads, nullptr);
    // A head is a box of five faces; it hangs over the road from the kerb, on its post's side.
    constexpr std::size_t kHead = 5 * 4;
    const std::span<const Vec3> all(heads->positions);
    ASSERT_EQ(all.size() % kHead, 0u);
    const float junction = network.roadSpan(0).second;
    int forward = 0, backward = 0;
    for (std::size_t first = 0; first < all.size(); first += kHead) {
        const Extent e = extentOf(all.subspan(first, kHead));
        const float along = (e.low.z + e.high.z) / 2;
        // Northbound, the forward side's kerb is to the west.
        const bool westSide = e.high.x < 0;
        ++(westSide ? forward : backward);
        EXPECT_GT(along, 6) << "at the road's start";
        EXPECT_LT(along, junction - 6) << "at the junction's stop line and sign";
        EXPECT_GT(std::abs(along - 78), 1.5f + 2) << "at the zebra";
        if (westSide) {
            EXPECT_GT(std::abs(along - 33), 3) << "at the speed sign's post";
            EXPECT_GT(std::abs(along - 40), 3) << "at the give-way triangle's post";
        }
    }
    // Every 30 m on each side, the two sides between each other, less those left out.
    EXPECT_EQ(forward, 1) << "at 65 m: the road's start, the sign and the junction keep 5, 35 and 95 m";
    EXPECT_EQ(backward, 2) << "at 20 and 50 m: the zebra keeps 80 m";
}

}  // namespace
}  // namespace velorin
