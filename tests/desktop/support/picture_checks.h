#pragma once

// What a player would see in a captured frame, measured over the rectangles the layout gives
// the interface.

#include "desktop/picture.h"
#include "desktop/ui_layout.h"

namespace velorin::test {

/// True when two colours differ by at most `tolerance` in each channel.
bool close(Colour a, Colour b, int tolerance);

/// True for the near-white of interface text.
bool white(Colour c);

/// The share of the rectangle's pixels that pass `test`, from 0 to 1.
template <class Test>
double share(const Picture& picture, const PixelRect& rect, Test test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y)
        for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x, ++all)
            if (test(picture.at(x, y))) ++hits;
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

/// The share of the rectangle's pixels that differ clearly between two frames.
double changed(const Picture& a, const Picture& b, const PixelRect& rect);

}  // namespace velorin::test
