/*
 * Asks the advert service for a banner and then a rectangle on each `onEnable`, without the
 * interstitial that `BannerAds` adds.
 */
#include "game/frontend/BannerAds1.h"

#include "platform/adverts/adverts.h"
#include "platform/engine/engine.h"

const velorin::ClassInfo& BannerAds1::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<BannerAds1>("BannerAds1").build();
    return info;
}

void BannerAds1::onEnable() {
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.showTopLeftBanner();
    adverts.showBottomLeftRectangle();
}
