#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "desktop/mat4.h"
#include "platform/visual/shape.h"

namespace velorin {

class Object;
class Scene;

/// One shape as the GPU draws it: its placement and its look, laid out as the instance
/// attributes of the shaders.
struct DrawInstance {
    Mat4 model;
    /// Red, green, blue and glow.
    std::array<float, 4> colour{};
    /// Highlight strength and sharpness; the rest unused.
    std::array<float, 4> finish{};
};
static_assert(sizeof(DrawInstance) == 24 * sizeof(float), "the shaders read 24 floats");

/// The shapes of the active objects of a scene, grouped by mesh for instanced drawing.
class DrawList {
public:
    /// Number of generated meshes.
    static constexpr std::size_t kMeshCount = 5;

    /// Refills the list from the active shapes of `scene`; a shape the scene loader would
    /// refuse (unknown mesh, bad colour) is left out.
    void collect(const Scene& scene);
    /// The instances of one mesh.
    std::span<const DrawInstance> of(Mesh mesh) const {
        return byMesh_[static_cast<std::size_t>(mesh)];
    }
    /// Number of instances of every mesh.
    std::size_t size() const;

private:
    void collect(const Object& object, Vec3 parentPosition, Quat parentRotation);

    std::array<std::vector<DrawInstance>, kMeshCount> byMesh_;
};

}  // namespace velorin
