/*
 * Shows and hides two panels and counts the adverts their components ask for. BannerAds requests
 * two banners and an interstitial, BannerAds1 the banners alone, each time its panel becomes
 * visible.
 */
#include "game/frontend/BannerAds.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"
#include "game/frontend/BannerAds1.h"
#include "platform/adverts/adverts.h"

namespace {

using ::testing::ElementsAre;
using velorin::Object;
using velorin::Scene;

TEST_F(FrontendTest, EachShowingOfAHookedPanelRequestsItsAdverts) {
    build = [](std::string_view, Scene& scene) {
        scene.create("withInterstitial").add<BannerAds>();
        Object& banners = scene.create("bannersOnly");
        banners.add<BannerAds1>();
        // Hidden while the scene is built, so it adds nothing to the requests made at the start.
        banners.hide();
    };
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    EXPECT_THAT(events.of("advert"),
                ElementsAre("show_top_left_banner", "show_bottom_left_rectangle",
                            "show_interstitial"))
        << "a panel shown in the scene acts when the scene starts";
    Object& withInterstitial = *engine.scene()->find("withInterstitial");
    Object& bannersOnly = *engine.scene()->find("bannersOnly");
    for (int showing = 0; showing < 3; ++showing) {
        // This panel is already visible, so it has to be hidden first for show to count as a new
        // showing.
        withInterstitial.hide();
        withInterstitial.show();
        bannersOnly.show();
        bannersOnly.hide();
    }
    const velorin::Adverts& adverts = engine.service<velorin::Adverts>();
    // One at the start and one in each of three rounds.
    EXPECT_EQ(adverts.interstitialsRequested(), 4);
    const std::vector<std::string> calls = events.of("advert");
    // One at the start, three from the first panel and three from the second.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_top_left_banner"), 7);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_bottom_left_rectangle"), 7);
    EXPECT_TRUE(adverts.topLeftShown()) << "hiding the panel leaves its banners";
}

}  // namespace
