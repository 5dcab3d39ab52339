#pragma once

#include "desktop/ui_layout.h"

struct ImFont;

namespace velorin {

class Adverts;

/// Draws the advert slots that are showing as neutral grey placeholders in their corners,
/// and a showing interstitial as a full-window placeholder with a close button.
class AdvertPainter {
public:
    /// A standard banner, in reference pixels.
    static constexpr float kBannerWidth = 320, kBannerHeight = 50;
    /// The medium rectangle, in reference pixels.
    static constexpr float kRectangleWidth = 300, kRectangleHeight = 250;

    /// Draws the slots of `adverts` on a window of `width`×`height`; the close button of an
    /// interstitial dismisses it.
    static void paint(Adverts& adverts, float width, float height, ImFont* font);
    /// Where an interstitial's close button sits on a window of `width`×`height`.
    static PixelRect closeButton(float width, float height);
};

}  // namespace velorin
