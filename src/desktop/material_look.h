#pragma once

#include <string_view>

#include "desktop/surface_pattern.h"
#include "platform/visual/shape.h"

namespace velorin {

/// How a surface material shades a shape's colour.
struct MaterialLook {
    /// The colour that light falls on, 0..1 per channel.
    float red = 1, green = 1, blue = 1;
    /// Strength of the sun's highlight.
    float specular = 0;
    /// Sharpness of the highlight.
    float shininess = 8;
    /// 1 for a surface that glows (lamps), unlit and unshadowed.
    float glow = 0;
    /// The texture laid on the surface, repeating every `tile` metres.
    Pattern pattern = Pattern::None;
    float tile = 1;
};

/// The look of `material` on `colour`. Known names: "" or "plain", "paint", "metal", "gold",
/// "glass", "rubber", "asphalt", "concrete", "tiles", "grass", "sand", "pavement", "kerb",
/// "facade", "glazed", "bark", "leaves", "lens", "glow" and "emissive".
/// Any other name tints the colour with a hue of its own, so that a changed material is
/// always seen.
MaterialLook lookOf(std::string_view material, Colour colour);

}  // namespace velorin
