/*
 * Hands twelve behaviour classes to the registry it is given, each as a template argument, so
 * every class needs its full definition included here. Nothing is kept between calls; the registry
 * passed in holds the result. A new front-end class needs both its include and its add line.
 */
#include "game/frontend/frontend_classes.h"

#include "game/frontend/AudioSystem.h"
#include "game/frontend/BannerAds.h"
#include "game/frontend/BannerAds1.h"
#include "game/frontend/ControlSettings.h"
#include "game/frontend/LevelStars.h"
#include "game/frontend/NewBehaviourScript.h"
#include "game/frontend/YourDriving.h"
#include "game/frontend/Profile_System.h"
#include "game/frontend/loading.h"
#include "game/frontend/mainmenu.h"
#include "game/frontend/panel_switch.h"
#include "game/frontend/privacypolicy.h"

void registerFrontendClasses(velorin::ClassRegistry& registry) {
    registry.add<privacypolicy>();
    registry.add<loading>();
    registry.add<mainmenu>();
    registry.add<AudioSystem>();
    registry.add<Profile_System>();
    registry.add<NewBehaviourScript>();
    registry.add<BannerAds>();
    registry.add<BannerAds1>();
    registry.add<PanelSwitch>();
    registry.add<LevelStars>();
    registry.add<ControlSettings>();
    registry.add<YourDriving>();
}
