#include "platform/roads/surface_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velorin {
namespace {

void addTriangle(SurfaceMesh& mesh, float x) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& corner : {Vec3{x, 0, 0}, Vec3{x + 1, 0, 0}, Vec3{x, 0, 1}}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back({0, 1, 0});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

Colour shade(int i) { return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256), 7}; }

// A mesher holds the paint while the signs it makes add hundreds of other looks: the paint it
// holds is still the set's own, and everything laid on it comes out.
TEST(SurfaceSet, ASurfaceHeldWhileOthersAreAddedKeepsWhatIsLaidOnIt) {
    constexpr int kOthers = 500;
    SurfaceSet set;
    SurfaceMesh& paint = set.surface("paint", {255, 255, 255}, false);
    addTriangle(paint, 0);
    for (int i = 0; i < kOthers; ++i) {
        addTriangle(set.surface("plain", shade(i), true), static_cast<float>(i));
        addTriangle(paint, static_cast<float>(i));
    }
    EXPECT_EQ(&set.surface("paint", {255, 255, 255}, false), &paint);
    EXPECT_EQ(&set.surface("plain", shade(3), true), &set.surface("plain", shade(3), true));

    const std::vector<SurfaceMesh> taken = set.take();
    ASSERT_EQ(taken.size(), kOthers + 1u);
    EXPECT_EQ(taken[0].material, "paint");
    EXPECT_EQ(taken[0].indices.size(), 3u * (kOthers + 1));
    EXPECT_EQ(taken[0].positions.size(), taken[0].normals.size());
    for (int i = 0; i < kOthers; ++i) {
        const SurfaceMesh& other = taken[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(other.colour, shade(i)) << i;
        EXPECT_EQ(other.indices.size(), 3u) << i;
    }
}

// The same material in another colour, or standing instead of lying, is another surface;
// one never given a triangle is left out, and the set starts afresh once taken.
TEST(SurfaceSet, EachLookIsItsOwnSurfaceAndEmptyOnesAreLeftOut) {
    SurfaceSet set;
    addTriangle(set.surface("asphalt", {40, 40, 40}, false), 0);
    (void)set.surface("asphalt", {40, 40, 41}, false);
    addTriangle(set.surface("asphalt", {40, 40, 40}, true), 0);
    addTriangle(set.surface("grass", {40, 40, 40}, false), 0);
    const std::vector<SurfaceMesh> taken = set.take();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_FALSE(taken[0].standing);
    EXPECT_TRUE(taken[1].standing);
    EXPECT_EQ(taken[2].material, "grass");
    EXPECT_TRUE(set.take().empty());
}

}  // namespace
}  // namespace velorin
