/*
 * Asks the advert service for a banner, a rectangle and an interstitial, in that order, whenever
 * `onEnable` runs; nothing here hides them again.
 */
#include "game/frontend/BannerAds.h"

#include "platform/adverts/adverts.h"
#include "platform/engine/engine.h"

const velorin::ClassInfo& BannerAds::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<BannerAds>("BannerAds").build();
    return info;
}

void BannerAds::onEnable() {
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.showTopLeftBanner();
    adverts.showBottomLeftRectangle();
    adverts.showInterstitial();
}
