/*
 * Builds meshes with buildMesh and checks their geometry from the vertex and index lists alone:
 * winding, closed surfaces, normals, size and a few rules of shape. The mesh lists choose which
 * checks apply, since a face can be tested against the centre only on a convex solid, and a volume
 * needs a closed one. Triangles are read as three indices in winding order, and edges are matched
 * by position, not by index. Each test builds its meshes afresh, so the tests share no state and
 * need no order.
 */
#include "desktop/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace velorin {
namespace {

// Convex solids: every face looks away from the centre.
constexpr Mesh kSolids[] = {Mesh::Box,      Mesh::Cylinder, Mesh::Wheel, Mesh::Sphere, Mesh::Hull,
                            Mesh::Canopy,   Mesh::Fastback, Mesh::Cab,   Mesh::Cone};
// Every mesh that encloses a volume, the rim's band and spokes included.
constexpr Mesh kClosed[] = {Mesh::Box,    Mesh::Cylinder, Mesh::Wheel, Mesh::Sphere,
                            Mesh::Hull,   Mesh::Canopy,   Mesh::Fastback, Mesh::Cab,
                            Mesh::Rim,    Mesh::Cone};
// The closed meshes plus Plane and Blob, which are flat and enclose nothing.
constexpr Mesh kAll[] = {Mesh::Box,  Mesh::Plane,  Mesh::Cylinder, Mesh::Wheel,
                         Mesh::Sphere, Mesh::Hull, Mesh::Canopy,   Mesh::Fastback,
                         Mesh::Cab,  Mesh::Rim,    Mesh::Cone,     Mesh::Blob};

// Corners are repeated for their normals; an edge is known by where its ends are.
using Point = std::tuple<long, long, long>;
Point pointOf(Vec3 v) {
    const auto grid = [](float f) { return std::lround(f * 1e5f); };
    return {grid(v.x), grid(v.y), grid(v.z)};
}

struct Face {
    Vec3 a, b, c;
    // Not normalised: it points to the side from which a, b, c run anticlockwise, and its length
    // is twice the triangle's area, so a collapsed triangle gives nearly zero.
    Vec3 facing() const { return cross(b - a, c - a); }
};

std::vector<Face> facesOf(const MeshData& data) {
    std::vector<Face> faces;
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
        faces.push_back({data.vertices[data.indices[i]].position,
                         data.vertices[data.indices[i + 1]].position,
                         data.vertices[data.indices[i + 2]].position});
    return faces;
}

Vec3 lowest(const MeshData& data) {
    // Starting from 1 works because the meshes reach below 1 on each axis.
    Vec3 lo{1, 1, 1};
    for (const MeshVertex& v : data.vertices)
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    return lo;
}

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
            // With the origin inside a convex solid, the face's centre is also a direction
            // outwards, so a positive dot product means the winding faces out. The rim is left out
            // of this list because it is not convex.
            EXPECT_GT(dot(facing, centre), 0) << "mesh " << static_cast<int>(mesh) << " face " << i / 3;
        }
    }
}

TEST(MeshBuilder, SolidsAreClosedWithEveryFaceTurnedOutSoNoGapOrInsideEverShows) {
    for (const Mesh mesh : kClosed) {
        const MeshData data = buildMesh(mesh);
        // Each edge, walked in the direction its triangle winds, once; its twin once the other way.
        std::map<std::pair<Point, Point>, int> walked;
        float volume = 0;
        for (const Face& face : facesOf(data)) {
            const Point a = pointOf(face.a), b = pointOf(face.b), c = pointOf(face.c);
            // A triangle with two corners on one spot would walk its remaining edge both ways and
            // push the neighbours' counts to 2.
            if (a == b || b == c || c == a) continue;  // the sphere's poles
            for (const auto& edge : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++walked[edge];
            // Signed volume of the tetrahedron from the origin to this face, positive when the
            // face winds outwards. In a unit box each of 12 triangles adds 0.5 * 0.5 / 3 = 1/12,
            // which sums to 1.
            volume += dot(face.a, cross(face.b, face.c)) / 6;
        }
        for (const auto& [edge, times] : walked) {
            EXPECT_EQ(times, 1) << "mesh " << static_cast<int>(mesh) << ": an edge walked twice one way";
            // Neighbours wound alike walk their shared edge in opposite directions, so a missing
            // twin means a hole or a flipped triangle.
            const auto twin = walked.find({edge.second, edge.first});
            EXPECT_TRUE(twin != walked.end() && twin->second == 1)
                << "mesh " << static_cast<int>(mesh) << ": an open edge";
        }
        // The edge check alone would pass a mesh with all its faces reversed, as the twins would
        // still pair up; only the sign of the volume tells the two apart.
        EXPECT_GT(volume, 0.01f) << "mesh " << static_cast<int>(mesh) << " is inside out";
        // Shading follows the corners' normals: none may point into its own face.
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const Face face{data.vertices[data.indices[i]].position,
                            data.vertices[data.indices[i + 1]].position,
                            data.vertices[data.indices[i + 2]].position};
            if (length(face.facing()) < 1e-7f) continue;
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_GT(dot(data.vertices[data.indices[i + k]].normal, face.facing()), 0)
                    << "mesh " << static_cast<int>(mesh) << " face " << i / 3;
        }
    }
}

TEST(MeshBuilder, ATyreIsRoundAboutItsAxleAndItsRimFitsInsideIt) {
    for (const Mesh mesh : {Mesh::Wheel, Mesh::Rim}) {
        float widest = 0, narrowest = 1;
        for (const MeshVertex& v : buildMesh(mesh).vertices) {
            // The axle runs along x, so the distance from it uses y and z only.
            const float radius = std::hypot(v.position.y, v.position.z);
            widest = std::max(widest, radius);
            // The tread and the rim's band: corners off the axle's centre line.
            if (radius > 0.3f) narrowest = std::min(narrowest, radius);
        }
        EXPECT_NEAR(widest, 0.5f, 1e-5f) << static_cast<int>(mesh);
        // Only the tyre must keep one radius at each corner beyond 0.3; the rim is held to its
        // widest radius alone.
        if (mesh == Mesh::Wheel) {
            EXPECT_NEAR(narrowest, 0.5f, 1e-5f) << "a tyre with a flat";
        }
    }
}

TEST(MeshBuilder, GlasshousesLeanInToTheRoofWithTheScreenRakedBack) {
    for (const Mesh mesh : {Mesh::Canopy, Mesh::Fastback, Mesh::Cab}) {
        float roofFront = -1, roofWidth = 0, baseWidth = 0;
        for (const MeshVertex& v : buildMesh(mesh).vertices) {
            // A mesh one metre high about the origin has its roof at y 0.5 and its base at -0.5,
            // so the 0.49 limits pick those corners with room for rounding.
            if (v.position.y > 0.49f) {
                roofFront = std::max(roofFront, v.position.z);
                // Doubling the largest x gives the full width, provided the mesh is symmetric
                // about x = 0.
                roofWidth = std::max(roofWidth, 2 * v.position.x);
            }
            if (v.position.y < -0.49f) baseWidth = std::max(baseWidth, 2 * v.position.x);
        }
        // The front is +z, and the mesh ends at 0.5 there, so the roof must start more than 0.1
        // behind it.
        EXPECT_LT(roofFront, 0.4f) << static_cast<int>(mesh) << ": an upright windscreen";
        EXPECT_LT(roofWidth, baseWidth - 0.1f) << static_cast<int>(mesh) << ": no tumblehome";
        EXPECT_NEAR(baseWidth, 1, 1e-5f) << static_cast<int>(mesh) << ": narrower than the hull it sits on";
    }
    // The hull stands on a flat floor the length of its wheelbase.
    EXPECT_NEAR(lowest(buildMesh(Mesh::Hull)).y, -0.5f, 1e-6f);
}

TEST(MeshBuilder, EveryMeshIsOneMetreAcrossWithUnitNormals) {
    for (const Mesh mesh : kAll) {
        // The bounds start inside out so that the first vertex replaces both; this holds for
        // coordinates between -1 and 1.
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        for (const MeshVertex& v : buildMesh(mesh).vertices) {
            EXPECT_NEAR(length(v.normal), 1, 1e-5f);
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        EXPECT_NEAR(hi.x - lo.x, 1, 1e-5f) << static_cast<int>(mesh);
        EXPECT_NEAR(hi.z - lo.z, 1, 1e-5f) << static_cast<int>(mesh);
        const bool flat = mesh == Mesh::Plane || mesh == Mesh::Blob;
        EXPECT_NEAR(hi.y - lo.y, flat ? 0 : 1, 1e-5f) << static_cast<int>(mesh);
    }
}

TEST(MeshBuilder, APlaneFacesUpAndAWheelTurnsAboutItsAxleAlongX) {
    for (const Mesh flat : {Mesh::Plane, Mesh::Blob}) {
        for (const MeshVertex& v : buildMesh(flat).vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
        // Winding is checked apart from the normals, because a triangle can wind downwards while
        // its corners' normals still point up.
        for (const Face& face : facesOf(buildMesh(flat))) EXPECT_GT(face.facing().y, 0);
    }
    for (const MeshVertex& v : buildMesh(Mesh::Wheel).vertices) {
        // Tread normals lie across the axle; the two side faces look along it.
        const bool side = std::abs(std::abs(v.normal.x) - 1) < 1e-5f;
        // A normal blended between tread and side, such as one with x 0.7, fails here: the rim of
        // the tyre needs separate corners for each.
        EXPECT_TRUE(side || std::abs(v.normal.x) < 1e-5f);
    }
}

}  // namespace
}  // namespace velorin
