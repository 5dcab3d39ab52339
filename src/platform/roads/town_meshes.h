#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/static_geometry.h"
#include "platform/visual/shape.h"

namespace velorin {

/// Where a vertex lies on its surface's pattern, in metres: along a wall from its corner, and up.
struct PatternPoint {
    float along = 0, up = 0;
};

/// Triangles of one material and colour, in world coordinates, wound counter-clockwise seen
/// from outside.
struct SurfaceMesh {
    /// The material's name, as shapes name theirs ("asphalt", "grass").
    std::string material;
    Colour colour;
    /// Whether it stands up from the ground and casts a shadow (kerbs, walls, houses), rather
    /// than lying on it and taking shadows (ground, roads, paint).
    bool standing = false;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;
    /// One for each position where the surface's pattern is laid wall by wall (façades, whose
    /// windows fit between their corners); empty where it follows the world's x and z.
    std::vector<PatternPoint> patternAt;
};

/// A feature of the network that the land could not hold whole, and what of it was left out.
struct FeatureCut {
    int segment = 0;
    /// Its place among the segment's features.
    int feature = 0;
    std::string what;
};

/// Everything generated from a road network: what is drawn, and what bodies collide with.
struct TownMeshes {
    std::vector<SurfaceMesh> surfaces;
    /// Triangles that bodies collide with (kerbs, pavements, islands).
    std::vector<Vec3> solidVertices;
    std::vector<std::uint32_t> solidIndices;
    /// The height of the ground's top, under the whole land.
    float groundHeight = 0;
    /// Boxes that bodies collide with (the wall round the land, houses).
    std::vector<StaticBox> solidBoxes;
    /// The features cut short at the land's edge, one entry each, for the scene's checks.
    std::vector<FeatureCut> cuts;
};

}  // namespace velorin
