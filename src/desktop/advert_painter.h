#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

    /// The places a card is shown in.
    enum class Place { TopLeft, TopRight, BottomLeft, Interstitial };

    /// The cards to show; without any, the places show the sign cards alone.
    void setCards(HouseCards cards) { cards_ = std::move(cards); }

    /// Draws the places of `adverts` on a window of `width`×`height` at game time `now`, with
    /// cards that teach `topics` where there are any (the lesson's rule families); the close
    /// button of an interstitial, or its time running out, dismisses it.
    void paint(Adverts& adverts, double now, float width, float height, ImFont* font,
               std::span<const std::string> topics);
    /// The card the last paint showed in `place`, or null where it showed none.
    const HouseCard* shown(Place place) const { return shown_[static_cast<std::size_t>(place)]; }
    /// Where an interstitial's card sits on a window of `width`×`height`.
    static PixelRect interstitialCard(float width, float height);
    /// Where an interstitial's close button sits on a window of `width`×`height`.
    static PixelRect closeButton(float width, float height);

private:
    // The card for `place`, the places showing different cards of a turn where there are enough.
    const HouseCard* card(Place place, std::size_t turn, std::span<const std::string> topics);

    std::optional<HouseCards> cards_;
    std::array<const HouseCard*, 4> shown_{};
    int interstitialsSeen_ = 0;
    double interstitialSince_ = 0;
};

}  // namespace velorin
