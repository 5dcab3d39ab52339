#include "desktop/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velorin {
namespace {

constexpr Mesh kSolids[] = {Mesh::Box, Mesh::Cylinder, Mesh::Wheel, Mesh::Sphere};

TEST(MeshBuilder, SolidsFaceOutwardsSoThatTheirBacksCanBeSkipped) {
    for (const Mesh mesh : kSolids) {
        const MeshData data = buildMesh(mesh);
        ASSERT_EQ(data.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < data.indices.size(); i += 3) {
            const Vec3 a = data.vertices[data.indices[i]].position;
            const Vec3 b = data.vertices[data.indices[i + 1]].position;
            const Vec3 c = data.vertices[data.indices[i + 2]].position;
            const Vec3 facing = cross(b - a, c - a);
            if (length(facing) < 1e-6f) continue;  // the sphere's poles
            const Vec3 centre = (a + b + c) * (1.0f / 3);
            EXPECT_GT(dot(facing, centre), 0) << "mesh " << static_cast<int>(mesh) << " face " << i / 3;
        }
    }
}

TEST(MeshBuilder, EveryMeshIsOneMetreAcrossWithUnitNormals) {
    for (const Mesh mesh : {Mesh::Box, Mesh::Plane, Mesh::Cylinder, Mesh::Wheel, Mesh::Sphere}) {
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        for (const MeshVertex& v : buildMesh(mesh).vertices) {
            EXPECT_NEAR(length(v.normal), 1, 1e-5f);
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        EXPECT_NEAR(hi.x - lo.x, 1, 1e-5f) << static_cast<int>(mesh);
        EXPECT_NEAR(hi.z - lo.z, 1, 1e-5f) << static_cast<int>(mesh);
        EXPECT_NEAR(hi.y - lo.y, mesh == Mesh::Plane ? 0 : 1, 1e-5f) << static_cast<int>(mesh);
    }
}

TEST(MeshBuilder, APlaneFacesUpAndAWheelTurnsAboutItsAxleAlongX) {
    for (const MeshVertex& v : buildMesh(Mesh::Plane).vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    for (const MeshVertex& v : buildMesh(Mesh::Wheel).vertices) {
        // Tread normals lie across the axle; the two side faces look along it.
        const bool side = std::abs(std::abs(v.normal.x) - 1) < 1e-5f;
        EXPECT_TRUE(side || std::abs(v.normal.x) < 1e-5f);
    }
}

}  // namespace
}  // namespace velorin
