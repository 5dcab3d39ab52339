#include "platform/roads/road_mesher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velorin {
namespace {

// One straight road north with kerbs, a sign showing 7 and houses on both sides.
RoadNetwork street() {
    RoadLayout layout;
    layout.land = {-50, 50, -20, 220};
    NodeSpec south, north;
    south.name = "s";
    north.name = "n";
    north.position = {0, 200};
    layout.nodes = {south, north};
    SegmentSpec road;
    road.name = "road";
    road.from = 0;
    road.to = 1;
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
    layout.segments = {road};
    return RoadNetwork(layout);
}

const SurfaceMesh* find(const TownMeshes& meshes, Colour colour) {
    for (const SurfaceMesh& m : meshes.surfaces)
        if (m.colour == colour) return &m;
    return nullptr;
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

}  // namespace
}  // namespace velorin
