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
    /// Highlight strength and sharpness, the surface pattern's layer and its repeat in metres.
    std::array<float, 4> finish{};
};
static_assert(sizeof(DrawInstance) == 24 * sizeof(float), "the shaders read 24 floats");

/// Which pass a shape is drawn in: the things on the ground first, then the ground itself, so
/// that the depth test spares shading the ground hidden under them.
enum class Layer {
    Detail,  ///< everything but the ground; these cast shadows
    Small,   ///< details under kShadowless across every axis (tyres, lamps): no shadow of their own
    Ground,  ///< shapes wider than kGroundArea across x and z, smallest first
};

/// The shapes of the active objects of a scene, grouped by mesh and layer for instanced
/// drawing.
class DrawList {
public:
    /// Number of generated meshes.
    static constexpr std::size_t kMeshCount = 12;
    /// Footprint in square metres from which a shape counts as ground.
    static constexpr float kGroundArea = 2000;
    /// Metres within which a shape is small: its shadow would hide under its car's or post's.
    static constexpr float kShadowless = 0.9f;
    /// Number of layers.
    static constexpr std::size_t kLayerCount = 3;

    /// Refills the list from the active shapes of `scene`; a shape the scene loader would
    /// refuse (unknown mesh, bad colour) is left out.
    void collect(const Scene& scene);
    /// The instances of one mesh in one layer.
    std::span<const DrawInstance> of(Mesh mesh, Layer layer) const {
        return groups_[index(mesh, layer)].instances;
    }
    /// Number of instances of every mesh.
    std::size_t size() const;

private:
    struct Group {
        std::vector<DrawInstance> instances;
        std::vector<float> footprints;
    };
    static std::size_t index(Mesh mesh, Layer layer) {
        return static_cast<std::size_t>(mesh) * kLayerCount + static_cast<std::size_t>(layer);
    }
    static Layer layerOf(Vec3 size);
    void collect(const Object& object, Vec3 parentPosition, Quat parentRotation);
    void sortGround();

    std::array<Group, kMeshCount * kLayerCount> groups_;
};

}  // namespace velorin
