#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace velorin {

/// The generated meshes a shape can draw: plain solids, the parts vehicles are put together
/// from (a body, three glasshouses, a wheel rim), a cone for trees and a soft contact shadow.
enum class Mesh {
    Box,
    Plane,
    Cylinder,
    Wheel,
    Sphere,
    Hull,
    Canopy,
    Fastback,
    Cab,
    Rim,
    Cone,
    Blob,
};

/// A colour of 8-bit channels.
struct Colour {
    std::uint8_t r = 255, g = 255, b = 255;

    friend bool operator==(Colour, Colour) = default;
};

/// The colour written as "#rrggbb", or an error saying how to write it.
Result<Colour> colourFromText(std::string_view text);

/// Simple generated geometry drawn at its object: a mesh, its size, a surface material and a
/// colour that the material may tint.
class Shape : public ComponentClass<Shape> {
public:
    /// The class "shape" with its fields `mesh`, `sizeX`, `sizeY`, `sizeZ`, `material` and
    /// `colour` ("#rrggbb").
    static const ClassInfo& describe();

    /// The mesh, or an error naming the unknown mesh.
    Result<Mesh> mesh() const;
    /// The size in metres along the object's own axes.
    Vec3 size() const { return {sizeX_, sizeY_, sizeZ_}; }
    /// The surface material's name; empty for the plain material.
    const std::string& material() const { return material_; }
    /// Puts another surface material on the mesh (a hit obstacle changes colour).
    void setMaterial(std::string_view material) { material_ = material; }
    /// Paints the mesh another colour (a lamp lighting up).
    void setColour(Colour colour);
    /// The colour, or an error when it is not "#rrggbb".
    Result<Colour> colour() const;
    /// Whether the mesh, the size and the colour can be drawn; for the scene loader.
    CheckResult check() const;

private:
    std::string mesh_ = "box";
    float sizeX_ = 1;
    float sizeY_ = 1;
    float sizeZ_ = 1;
    std::string material_;
    std::string colour_ = "#ffffff";
};

}  // namespace velorin
