#pragma once

#include "platform/engine/behaviour.h"

/// Each time its panel is shown: the top-left banner and the bottom-left rectangle.
class BannerAds1 : public velorin::BehaviourClass<BannerAds1> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onEnable() override;
};
