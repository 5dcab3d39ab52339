/*
 * Tests that a PanelSwitch hides the objects in its `close` list before it shows those in `open`,
 * and that an empty reference is reported.
 */
#include "game/frontend/panel_switch.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"

namespace {

using ::testing::ElementsAre;

TEST_F(FrontendTest, APanelSwitchClosesItsPanelsBeforeOpeningOthers) {
    build = [](std::string_view, velorin::Scene& scene) {
        velorin::Object& modes = scene.create("moadepanl");
        velorin::Object& grid = scene.create("mode1");
        grid.hide();
        PanelSwitch& toGrid = scene.create("toGrid").add<PanelSwitch>();
        toGrid.close = {&modes};
        // The second reference is empty on purpose. The grid before it must still open, and the
        // report must give its position as open[1].
        toGrid.open = {&grid, velorin::ObjectRef()};
    };
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    events.events.clear();
    engine.scene()->find("toGrid")->get<PanelSwitch>()->apply();
    EXPECT_THAT(events.lines(),
                ElementsAre("hide moadepanl", "show mode1", ::testing::StartsWith("error toGrid")));
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("toGrid: PanelSwitch.open[1]: refers to no object"));
}

}  // namespace
