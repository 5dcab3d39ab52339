/*
 * Keeps a flag for each advert place and reports the calls that change them. The show and hide
 * methods set their flag first and then go through record, which emits an "advert" event even when
 * the flag already had that value.
 */
#include "platform/adverts/adverts.h"

#include "platform/engine/engine.h"

namespace velorin {

void Adverts::showTopLeftBanner() {
    topLeft_ = true;
    record("show_top_left_banner");
}

void Adverts::showTopRightBanner() {
    topRight_ = true;
    record("show_top_right_banner");
}

void Adverts::showBottomLeftRectangle() {
    bottomLeftRectangle_ = true;
    record("show_bottom_left_rectangle");
}

void Adverts::showInterstitial() {
    interstitialShowing_ = true;
    // Counts requests, not adverts seen: a second call before the first is dismissed still adds
    // one.
    ++interstitialsRequested_;
    record("show_interstitial");
}

void Adverts::hideBottomLeftBanners() {
    bottomLeftRectangle_ = false;
    record("hide_bottom_left_banners");
}

void Adverts::hideTopLeftBanner() {
    topLeft_ = false;
    record("hide_top_left_banner");
}

void Adverts::record(std::string_view call) { engine_->emit("advert", {{"call", call}}); }

}  // namespace velorin
