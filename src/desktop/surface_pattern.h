#pragma once

#include <cstdint>
#include <vector>

namespace velorin {

/// The textures a surface can wear, generated rather than drawn: each repeats seamlessly.
enum class Pattern : std::uint8_t {
    None,      ///< plain: the surface's own colour
    Asphalt,   ///< grain and worn patches
    Grass,     ///< tufts and blotches of lighter and darker green
    Pavement,  ///< square slabs with their joints
    Kerb,      ///< kerb stones end to end
    Concrete,  ///< a faint grain
    Facade,    ///< a storey of wall with one window and its sill
    Glazed,    ///< a storey of an office front: a band of glass between floor slabs
};

/// Number of patterns, None included.
inline constexpr int kPatternCount = 8;

/// Texels are stored at this share of what they multiply, so a texel may brighten a colour.
inline constexpr float kPatternGain = 1.25f;

/// One pattern's texels, `size` × `size` RGBA, 8 bits a channel, rows from v = 0. The colour
/// multiplies the surface's (times kPatternGain); alpha 255 marks glass that keeps its own
/// colour whatever the wall's paint.
std::vector<std::uint8_t> buildPattern(Pattern pattern, int size);

}  // namespace velorin
