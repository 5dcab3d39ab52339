/*
 * Computes texture tiles from hashed lattice noise and simple shapes in u, v. buildPattern()
 * samples the centre of each texel, texelOf() hands the point to the pattern's own function, and
 * channel() packs the colour once it is divided by kPatternGain. Colours are multipliers around 1,
 * except glass, which carries its own colour and a flag that becomes the alpha. Nothing is kept
 * between calls, so the same pattern and size give the same bytes.
 */
#include "desktop/surface_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velorin {

namespace {

using Rgb = std::array<float, 3>;

// A repeatable hash of a lattice point, 0..1.
float hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic, so overflow wraps by definition; signed overflow would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise on a lattice of `cells` across the tile, wrapping so the tile repeats unseen.
float noise(float u, float v, int cells, std::uint32_t seed) {
    // The lattice wraps at the tile's edge: with 3 cells, u = 0.9 gives x = 2.7, between columns 2
    // and 3, and column 3 wraps to 0, the column the next tile starts with.
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto wrap = [cells](int i) { return ((i % cells) + cells) % cells; };
    const auto at = [&](int dx, int dy) { return hash(wrap(x0 + dx), wrap(y0 + dy), seed); };
    // The easing is flat at both ends, so the slope does not jump at lattice lines and the grid
    // stays hidden.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise from `cells` up, -0.5..0.5 around zero.
float grain(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    // Doubling keeps the cell count whole, so each octave still wraps at the tile's edge.
    for (int o = 0; o < octaves; ++o, cells *= 2, weight *= 0.5f) {
        sum += weight * noise(u, v, cells, seed + static_cast<std::uint32_t>(o));
        total += weight;
    }
    // Two octaves weigh 0.5 and 0.25, so the sum is divided by 0.75 to return to 0..1 before
    // centring. At least one octave is needed, or this is 0 / 0.
    return sum / total - 0.5f;
}

Rgb grey(float value) { return {value, value, value}; }

// 0 on a joint line of `width` (share of a cell) at each multiple of 1 / `cells`, else 1.
float joint(float t, int cells, float width) {
    const float f = t * static_cast<float>(cells);
    // Distance to the nearest line, in cells. With a width of 0.02 the result is 0 up to 0.02 and
    // climbs to 1 at 0.032, which softens the edge.
    const float d = std::abs(f - std::round(f));
    return std::clamp((d - width) / (width * 0.6f), 0.0f, 1.0f);
}

struct Texel {
    Rgb colour;
    bool glass = false;
};

Texel asphalt(float u, float v) {
    const float patches = grain(u, v, 3, 2, 11) * 0.18f;
    const float fine = grain(u, v, 64, 2, 12) * 0.22f;
    // Light stones in the mix, a few texels each.
    const float stone = noise(u, v, 96, 13) > 0.86f ? 0.12f : 0.0f;
    return {grey(1.0f + patches + fine + stone)};
}

Texel grass(float u, float v) {
    const float blotch = grain(u, v, 4, 3, 21);
    const float tuft = grain(u, v, 48, 2, 22);
    // Keeps the upper half of the noise, so dry runs from 0 to 0.25 and part of the grass stays
    // green. At 0.25 red gains 0.125, green 0.05 and blue loses 0.15, a shift to yellow.
    const float dry = std::max(0.0f, grain(u, v, 6, 2, 23)) * 0.5f;
    const float light = 1.0f + blotch * 0.35f + tuft * 0.3f;
    return {{light + dry * 0.5f, light + dry * 0.2f, light - dry * 0.6f}};
}

Texel pavement(float u, float v) {
    // Two slabs each way, each a shade of its own.
    const int slab = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
    // Slabs are numbered 0 to 3: u = 0.7, v = 0.2 is slab 1. The shade moves each by at most 0.05
    // either way.
    const float shade = (hash(slab, 0, 31) - 0.5f) * 0.1f;
    // The smaller value wins, so a line in either direction darkens the texel.
    const float lines = std::min(joint(u, 2, 0.02f), joint(v, 2, 0.02f));
    return {grey((1.02f + shade + grain(u, v, 32, 2, 32) * 0.12f) * (0.55f + 0.45f * lines))};
}

Texel kerb(float u, float v) {
    return {grey((1.02f + grain(u, v, 24, 2, 41) * 0.1f) * (0.6f + 0.4f * joint(u, 1, 0.015f)))};
}

Texel concrete(float u, float v) {
    return {grey(1.0f + grain(u, v, 16, 3, 51) * 0.14f)};
}

// Glass: the sky's pale top fading to a dark, bluish bottom.
Rgb pane(float v) { return {0.22f + 0.35f * v, 0.28f + 0.38f * v, 0.36f + 0.4f * v}; }

Texel facade(float u, float v) {
    const Rgb wall = grey(1.0f + grain(u, v, 12, 2, 61) * 0.08f);
    const bool inWindow = u > 0.22f && u < 0.78f && v > 0.3f && v < 0.82f;
    if (inWindow) {
        // A frame round the glass and a bar across it.
        const bool frame = u < 0.25f || u > 0.75f || v < 0.33f || v > 0.79f ||
                           std::abs(u - 0.5f) < 0.012f;
        if (frame) return {grey(1.12f)};
        // The glass spans v from 0.33 to 0.79, 0.46 in all, so pane() gets 0 at its foot and 1 at
        // its top.
        return {pane((v - 0.33f) / 0.46f), true};
    }
    const bool sill = u > 0.19f && u < 0.81f && v > 0.26f && v < 0.3f;
    if (sill) return {grey(1.18f)};
    // The slab between storeys.
    if (v < 0.05f) return {{wall[0] * 0.85f, wall[1] * 0.85f, wall[2] * 0.85f}};
    return {wall};
}

Texel glazed(float u, float v) {
    if (v < 0.2f) return {grey(1.05f + grain(u, v, 12, 2, 71) * 0.06f)};
    // Mullions every third of a bay.
    if (joint(u, 3, 0.012f) < 0.5f) return {grey(0.6f)};
    return {pane((v - 0.2f) / 0.8f), true};
}

Texel texelOf(Pattern pattern, float u, float v) {
    switch (pattern) {
    case Pattern::None: break;
    case Pattern::Asphalt: return asphalt(u, v);
    case Pattern::Grass: return grass(u, v);
    case Pattern::Pavement: return pavement(u, v);
    case Pattern::Kerb: return kerb(u, v);
    case Pattern::Concrete: return concrete(u, v);
    case Pattern::Facade: return facade(u, v);
    case Pattern::Glazed: return glazed(u, v);
    }
    // None leaves the surface's colour as it is: 1 is stored as 1 / 1.25 = 0.8, or 204, and the
    // gain brings it back to 1.
    return {grey(1)};
}

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

std::vector<std::uint8_t> buildPattern(Pattern pattern, int size) {
    std::vector<std::uint8_t> texels;
    if (size <= 0) return texels;
    texels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texel centres stay strictly between 0 and 1, so the casts in pavement() give 0 or 1
            // and no slab falls outside the tile.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Texel texel = texelOf(pattern, u, v);
            for (const float c : texel.colour) texels.push_back(channel(c / kPatternGain));
            texels.push_back(texel.glass ? 255 : 0);
        }
    return texels;
}

}  // namespace velorin
