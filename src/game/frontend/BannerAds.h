#pragma once

#include "platform/engine/behaviour.h"

/// Each time its panel is shown: the top-left banner, the bottom-left rectangle and an
/// interstitial.
class BannerAds : public velorin::BehaviourClass<BannerAds> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onEnable() override;
};
