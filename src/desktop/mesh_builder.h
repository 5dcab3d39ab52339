#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/visual/shape.h"

namespace velorin {

/// One corner of a generated mesh.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

/// A generated mesh of one unit size (1 m across each of its axes, centred on its object;
/// a plane lies flat at the object's height, facing up), as triangles wound counter-clockwise
/// seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The mesh a shape draws, before its size scales it.
MeshData buildMesh(Mesh mesh);

}  // namespace velorin
