/*
 * Tests the start scene, from consent to the main menu, and the small loading component. The
 * fixture builds a consent panel and a loading panel, both hidden, so whichever is active after
 * launch() was opened by the start code. The stored "once" stage decides between the two, and the
 * hand-over is measured in game time.
 */
#include "game/frontend/privacypolicy.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"
#include "game/frontend/loading.h"

namespace {

using ::testing::ElementsAre;
using velorin::Object;
using velorin::Scene;

class StartSceneTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        build = [](std::string_view name, Scene& scene) {
            // Other scenes stay empty, so the arrival in "mainmenu" can be seen by name without
            // building a menu.
            if (name != "start") return;
            Object& root = scene.create("Start");
            privacypolicy& consent = root.add<privacypolicy>();
            Object& panel = scene.create("privscypnl", &root);
            panel.hide();
            consent.privscypnl = &panel;
            Object& loadingPanel = scene.create("loding", &root);
            loadingPanel.hide();
            consent.loding = &loadingPanel;
        };
    }
    privacypolicy& consent() { return *engine.scene()->find("Start")->get<privacypolicy>(); }
    void launch() {
        ASSERT_TRUE(engine.loadSceneNow("start").ok());
        engine.runFrame();
    }
    /// Game time of the first frame that runs in the scene called `name`.
    double runUntilScene(std::string_view name) {
        // The limit of 1000 frames, about 16.7 s at 1/60 s each, ends the loop if the scene never
        // comes; the returned time then fails the caller's check.
        for (int frame = 0; frame < 1000 && engine.scene()->name() != name; ++frame)
            engine.runFrame();
        return engine.clock().seconds();
    }
};

TEST_F(StartSceneTest, AFreshInstallShowsConsentAndStoresTheStageAtOnce) {
    launch();
    EXPECT_TRUE(shown("Start/privscypnl"));
    EXPECT_FALSE(shown("Start/loding"));
    EXPECT_EQ(engine.store().getInt("once"), 1);
    runUntil(10);
    EXPECT_EQ(engine.scene()->name(), "start") << "nothing happens until accept";
}

TEST_F(StartSceneTest, AcceptHandsOverToTheMenuThreeSecondsLater) {
    launch();
    runUntil(1.5);
    const double accepted = engine.clock().seconds();
    consent().accept();
    EXPECT_FALSE(shown("Start/privscypnl"));
    EXPECT_TRUE(shown("Start/loding"));
    EXPECT_NEAR(runUntilScene("mainmenu"), accepted + 3.0, 1e-9);
}

TEST_F(StartSceneTest, LaterLaunchesSkipConsentWhateverTheStage) {
    // Stage 7 stands for a value the menu never stores: what counts is that the stage is not 0,
    // and it is left unchanged.
    for (int once : {1, 2, 7}) {
        engine.store().setInt("once", once);
        launch();
        // launch() has already run one frame, so the clock is 1/60 s past the moment the component
        // started. The accept test needs no such correction, as it calls accept() between frames.
        const double started = engine.clock().seconds() - 1.0 / 60;
        EXPECT_FALSE(shown("Start/privscypnl")) << once;
        EXPECT_TRUE(shown("Start/loding")) << once;
        EXPECT_NEAR(runUntilScene("mainmenu"), started + 3.0, 1e-9) << once;
        EXPECT_EQ(engine.store().getInt("once"), once);
    }
}

TEST_F(StartSceneTest, StartSetsTheTimeScaleToOne) {
    // A scale other than 1 beforehand makes sure that the scene's start is what sets it.
    engine.setTimeScale(0);
    events.events.clear();
    launch();
    EXPECT_THAT(events.of("timescale"), ElementsAre("1"));
}

TEST_F(FrontendTest, LoadingLoadsTheLessonSceneAsSoonAsItStarts) {
    build = [](std::string_view name, Scene& scene) {
        if (name == "start") scene.create("Loader").add<loading>();
    };
    ASSERT_TRUE(engine.loadSceneNow("start").ok());
    engine.runFrame();
    EXPECT_EQ(engine.scene()->name(), "gameplay");
}

}  // namespace
