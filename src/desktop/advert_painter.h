#pragma once

#include <optional>

#include "platform/adverts/house_cards.h"
#include "desktop/ui_layout.h"

struct ImFont;

namespace velorin {

class Adverts;

/// Draws the advert places that are showing as the game's own house cards: a banner is a small
/// card with a driving tip or a road sign explained, an interstitial a tip card over the dimmed
/// window that the player closes, or that closes by itself after kInterstitialSeconds.
class AdvertPainter {
public:
    /// A standard banner, in reference pixels.
    static constexpr float kBannerWidth = 320, kBannerHeight = 50;
    /// The medium rectangle, in reference pixels.
    static constexpr float kRectangleWidth = 300, kRectangleHeight = 250;
    /// Seconds of game time an interstitial stays unless the player closes it first.
    static constexpr double kInterstitialSeconds = 3;

    /// The cards to show; without any, the places show the sign cards alone.
    void setCards(HouseCards cards) { cards_ = std::move(cards); }

    /// Draws the places of `adverts` on a window of `width`×`height` at game time `now`; the
    /// close button of an interstitial, or its time running out, dismisses it.
    void paint(Adverts& adverts, double now, float width, float height, ImFont* font);
    /// Where an interstitial's card sits on a window of `width`×`height`.
    static PixelRect interstitialCard(float width, float height);
    /// Where an interstitial's close button sits on a window of `width`×`height`.
    static PixelRect closeButton(float width, float height);

private:
    const HouseCard* card(std::size_t n) const;

    std::optional<HouseCards> cards_;
    int interstitialsSeen_ = 0;
    double interstitialSince_ = 0;
};

}  // namespace velorin
