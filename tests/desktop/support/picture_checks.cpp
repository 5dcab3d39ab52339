/*
 * Compares colours channel by channel and counts how much of a rectangle changed between two
 * frames.
 */
#include "support/picture_checks.h"

#include <cstdlib>

namespace velorin::test {

bool close(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool white(Colour c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// Partial pixels count whole: x = 10.5 with width 4 covers columns 10 to 14. An empty rectangle
// gives 0.
double changed(const Picture& a, const Picture& b, const PixelRect& rect) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y)
        for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x, ++all)
            if (!close(a.at(x, y), b.at(x, y), 24)) ++hits;
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

}  // namespace velorin::test
