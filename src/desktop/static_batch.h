#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "desktop/gl_name.h"
#include "desktop/mat4.h"
#include "platform/engine/object_ref.h"
#include "platform/roads/town_meshes.h"

namespace velorin {

class Scene;

/// Which surfaces a draw takes by how they are shaded: with a pattern or without.
enum class Shading { Any, Plain, Patterned };

/// A plane as a, b, c, d: points where a x + b y + c z + d >= 0 lie on its kept side.
using KeptSide = std::array<float, 4>;
/// Every point on the kept side.
inline constexpr KeptSide kKeepAll{0, 0, 0, 1};

/// Where the scene shaders read each vertex and instance attribute.
struct AttributeSlots {
    GLuint position, normal, model, colour, finish, patternAt;
};

/// The still geometry generated for a scene (its road network), uploaded once when the scene
/// arrives, one buffer per material, and drawn tile by tile: only the tiles in view.
class StaticBatch {
public:
    /// Which of the surfaces to draw.
    enum class Part {
        Standing,  ///< walls, houses, signs: they cast shadows
        Lying,     ///< asphalt, paint, kerbs, pavements: they take shadows
        Land,      ///< the ground under everything, below the lessons' own ground: it takes shadows
    };

    explicit StaticBatch(AttributeSlots slots) : slots_(slots) {}

    /// Uploads the geometry of `scene` when it differs from what is uploaded (a new scene, or
    /// one without a network).
    void follow(Scene& scene);
    /// Draws the tiles of `part` inside the view and reaching the kept side of `kept`, of the
    /// surfaces that `shading` takes, with the program in use.
    void draw(Part part, Shading shading, const Mat4& viewProjection,
              const KeptSide& kept = kKeepAll) const;

private:
    struct Tile {
        Vec3 low, high;
        std::uint32_t first = 0, count = 0;
    };
    struct Group {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        std::array<float, 4> colour{};
        std::array<float, 4> finish{};
        Part part = Part::Lying;
        std::vector<Tile> tiles;
    };
    void upload(std::span<const SurfaceMesh> surfaces);
    Group makeGroup(const SurfaceMesh& surface) const;

    AttributeSlots slots_;
    ObjectRef source_;
    std::vector<Group> groups_;
};

/// Whether any part of the box from `low` to `high` can lie inside the view.
bool boxInView(const Mat4& viewProjection, Vec3 low, Vec3 high);
/// Whether any part of the box from `low` to `high` lies on the kept side of `kept`.
bool boxReaches(const KeptSide& kept, Vec3 low, Vec3 high);

}  // namespace velorin
