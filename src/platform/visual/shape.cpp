/*
 * Turns the text fields of a shape into values a renderer can use and refuses text it can't read.
 * Mesh and colour stay stored as strings and are parsed anew on each call, so a bad value surfaces
 * as an error from the getter as well as from the check. Setting a colour writes the same text
 * form that the parser reads, which keeps the two in step.
 */
#include "platform/visual/shape.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace velorin {

namespace {

// Both the lookup and the list of names in its error message read this table, so a mesh added here
// is covered by both; the array's size must grow with it.
constexpr std::array<std::pair<std::string_view, Mesh>, 12> kMeshes{{
    {"box", Mesh::Box},
    {"plane", Mesh::Plane},
    {"cylinder", Mesh::Cylinder},
    {"wheel", Mesh::Wheel},
    {"sphere", Mesh::Sphere},
    {"hull", Mesh::Hull},
    {"canopy", Mesh::Canopy},
    {"fastback", Mesh::Fastback},
    {"cab", Mesh::Cab},
    {"rim", Mesh::Rim},
    {"cone", Mesh::Cone},
    {"blob", Mesh::Blob},
}};

std::string meshNames() {
    std::string names;
    for (const auto& [name, mesh] : kMeshes) {
        (void)mesh;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// Two hex digits; from_chars takes no sign or prefix for an unsigned channel.
bool parseChannel(std::string_view hex, std::uint8_t& channel) {
    // Parsing stops quietly at the first character that is no hex digit: "1g" gives 1 without an
    // error, so the end must be compared too.
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), channel, 16);
    return error == std::errc{} && end == hex.data() + hex.size();
}

// Zero passes, while NaN and both infinities are refused.
bool drawableLength(float length) { return std::isfinite(length) && length >= 0; }

}  // namespace

const ClassInfo& Shape::describe() {
    static const ClassInfo info = ClassBuilder<Shape>("shape")
                                      .field<&Shape::mesh_>("mesh", FieldKind::String)
                                      .field<&Shape::sizeX_>("sizeX", FieldKind::Float)
                                      .field<&Shape::sizeY_>("sizeY", FieldKind::Float)
                                      .field<&Shape::sizeZ_>("sizeZ", FieldKind::Float)
                                      .field<&Shape::material_>("material", FieldKind::String)
                                      .field<&Shape::colour_>("colour", FieldKind::String)
                                      .check<&Shape::check>()
                                      .build();
    return info;
}

Result<Mesh> Shape::mesh() const {
    for (const auto& [name, mesh] : kMeshes)
        if (name == mesh_) return mesh;
    return Error{"mesh \"" + mesh_ + "\" is none of " + meshNames()};
}

Result<Colour> colourFromText(std::string_view text) {
    Colour colour;
    // The length is tested first, so the indexing and the three substr calls stay within the text.
    const bool ok =
        text.size() == 7 && text[0] == '#' && parseChannel(text.substr(1, 2), colour.r) &&
        parseChannel(text.substr(3, 2), colour.g) && parseChannel(text.substr(5, 2), colour.b);
    if (!ok) return Error{"colour \"" + std::string(text) + "\" should read #rrggbb, e.g. #ff8800"};
    return colour;
}

Result<Colour> Shape::colour() const { return colourFromText(colour_); }

void Shape::setColour(Colour colour) {
    constexpr std::string_view kHex = "0123456789abcdef";
    colour_ = "#";
    for (const std::uint8_t channel : {colour.r, colour.g, colour.b}) {
        // High digit first: 143 is 8 * 16 + 15 and gives "8f"; small channels keep their leading
        // zero.
        colour_ += kHex[channel >> 4];
        colour_ += kHex[channel & 0xf];
    }
}

CheckResult Shape::check() const {
    // Only the first problem found is reported, in the order mesh, colour, size.
    if (const Result<Mesh> m = mesh(); !m) return CheckProblem{{}, m.error().message};
    if (const Result<Colour> c = colour(); !c) return CheckProblem{{}, c.error().message};
    if (!drawableLength(sizeX_) || !drawableLength(sizeY_) || !drawableLength(sizeZ_))
        return CheckProblem{{}, "size should be finite and not negative"};
    return {};
}

}  // namespace velorin
