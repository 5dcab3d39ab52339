/*
 * Drives whole frames of an Engine and checks what happens in them and in what order: hooks,
 * engine systems, routines, physics steps, scene loads and trace events. Each test makes its own
 * engine, installs a scene builder where it needs a scene, and advances time only by calling
 * runFrame. Results are read from the shared hook log, from local counters and lists, or from an
 * event sink. Systems and sinks are declared after the engine and so destroyed before it, which is
 * why they are detached at the end of a test.
 */
#include "platform/engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"
#include "testing/event_recorder.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using testing::hookLog;
using testing::Probe;

class LoggingSystem : public EngineSystem {
public:
    void physicsStep(double seconds) override {
        // Logs the step in whole milliseconds, so 0.02 s becomes "20".
        hookLog().push_back("system:physics " + std::to_string(static_cast<int>(seconds * 1000)));
    }
    void lateFrame() override { hookLog().push_back("system:late"); }
};

TEST(FrameOrder, HooksSystemsAndRoutinesRunInTheirPlaceInTheFrame) {
    Engine engine;
    testing::freshEngine(engine, [](std::string_view, Scene& scene) {
        scene.create("a").add<Probe>().label = "p";
    });
    ASSERT_TRUE(engine.loadSceneNow("s").ok());
    LoggingSystem system;
    engine.addSystem(system, SystemOrder::Physics);
    // Started before the log is cleared and before the first frame, yet its first tick comes in
    // frame 1, between the frame and late hooks.
    engine.scene()->find("a")->get<Probe>()->startRoutine("everyFrame");
    hookLog().clear();
    // 40 ms of frame time: two 20 ms physics steps fall due in the one frame.
    engine.clock().setFrameTime(kTicksPerSecond / 25);
    // Both physics steps are finished before the single frame hook. Within each step the
    // behaviour's hook comes before the system's.
    engine.runFrame();
    EXPECT_THAT(hookLog(),
                ElementsAre("p:start", "p:physics", "system:physics 20", "p:physics",
                            "system:physics 20", "p:frame", "p:tick@1", "p:late", "system:late"));
    engine.removeSystem(system);
}

// Whatever the order the systems are made in (the autopilot of a script before the physics of
// its first scene, or after), each step runs them in their declared order.
TEST(FrameOrder, SystemsRunInTheirDeclaredOrderWhicheverWasAddedFirst) {
    struct Named : EngineSystem {
        Named(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
        void physicsStep(double) override { log->push_back(name); }
        void lateFrame() override { log->push_back(name + ":late"); }
        std::string name;
        std::vector<std::string>* log;
    };
    Engine engine;
    // One frame of 20 ms makes exactly one physics step, so each system logs one step and one late
    // entry.
    engine.clock().setFrameTime(kTicksPerSecond / 50);
    std::vector<std::string> log;
    Named delivery("delivery", log), tracing("tracing", log), physics("physics", log),
        steering("steering", log), later("steering 2", log);
    // Added in the reverse of the expected order. The two that share SystemOrder::Steering keep
    // the order in which they were added.
    engine.addSystem(delivery, SystemOrder::Delivery);
    engine.addSystem(tracing, SystemOrder::Tracing);
    engine.addSystem(physics, SystemOrder::Physics);
    engine.addSystem(steering, SystemOrder::Steering);
    engine.addSystem(later, SystemOrder::Steering);
    engine.runFrame();
    EXPECT_THAT(log, ElementsAre("steering", "steering 2", "physics", "tracing", "delivery",
                                 "steering:late", "steering 2:late", "physics:late",
                                 "tracing:late", "delivery:late"));
    for (Named* system : {&delivery, &tracing, &physics, &steering, &later})
        engine.removeSystem(*system);
}

TEST(FrameOrder, PhysicsStepsFollowGameTimeAtFiftyPerSecond) {
    struct Case {
        double scale;
        int fps;
        int frames;
        int expectedSteps;
    };
    // Steps = frames / fps * scale * 50. For example, 90 frames at 30 fps are 3 s and give 150
    // steps, and scale 2 turns one second into 100. The last step falls due exactly at the end of
    // the last frame, so frame times have to add up without drift.
    const Case cases[] = {{1, 60, 60, 50}, {1, 30, 90, 150}, {1, 144, 144, 50}, {0, 60, 60, 0},
                          {2, 60, 60, 100}};
    for (const Case& c : cases) {
        // A fresh engine for each case, so no leftover part of a step carries over into the next.
        Engine engine;
        engine.clock().setFrameTime(kTicksPerSecond / c.fps);
        engine.setTimeScale(c.scale);
        struct Counter : EngineSystem {
            int steps = 0;
            void physicsStep(double) override { ++steps; }
        } counter;
        engine.addSystem(counter, SystemOrder::Physics);
        for (int i = 0; i < c.frames; ++i) engine.runFrame();
        EXPECT_EQ(counter.steps, c.expectedSteps) << c.fps << " fps, scale " << c.scale;
        engine.removeSystem(counter);
    }
}

TEST(SceneStart, ARoutineStartedAtSceneStartResumesOnFrame420) {
    Engine engine;
    testing::freshEngine(engine, [](std::string_view, Scene& scene) {
        Probe& probe = scene.create("a").add<Probe>();
        probe.label = "p";
        probe.startWith = "timeline";
        // With every hook silenced, only the routine's own entries reach the log.
        probe.quiet = {"awake", "enable", "start", "frame", "physics", "late"};
    });
    ASSERT_TRUE(engine.loadSceneNow("s").ok());
    // At 60 frames a second, 420 frames are 7 s and 540 are 9 s. The wait ends on frame 420, not
    // 421, even though the routine's first entry is logged in frame 1.
    for (int i = 0; i < 600; ++i) engine.runFrame();
    EXPECT_THAT(hookLog(), ElementsAre("p:t0@1", "p:t7@420", "p:t9@540"));
    EXPECT_DOUBLE_EQ(engine.clock().seconds(), 10.0);
}

// At the end of a frame: destroys, then the requested load, then the store's flush.
TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameAfterDestroys) {
    Engine engine;
    ObjectRef doomed;
    // Both flags start at the value that fails the test, so a builder that never ran for "second"
    // would be noticed.
    bool pendingWritesAtBuild = true;
    bool doomedGoneAtBuild = false;
    testing::freshEngine(engine, [&](std::string_view name, Scene& scene) {
        if (name == "first") {
            scene.create("doomed");
            scene.create("a").add<Probe>().label = "old";
            return;
        }
        // Runs during the second runFrame. By then the destroyed object is gone, so the reference
        // reads as empty, and the coins value set in the old scene is no longer waiting to be
        // written.
        pendingWritesAtBuild = scene.engine().store().hasPendingWrites();
        doomedGoneAtBuild = !doomed;
        scene.create("b").add<Probe>().label = "new";
    });
    ASSERT_TRUE(engine.loadSceneNow("first").ok());
    engine.runFrame();
    Scene* first = engine.scene();
    Probe& old = *first->find("a")->get<Probe>();
    old.quiet = {"frame", "physics", "late"};
    old.startRoutine("blink");
    doomed = ObjectRef(first->find("doomed"));
    hookLog().clear();

    doomed->destroy();
    engine.loadScene("second");
    // Set after the load request, to show that a write made this late is still not pending when
    // the new scene is built.
    engine.store().setInt("coins", 500);
    // Code after the load request still runs in the old scene.
    EXPECT_EQ(engine.scene(), first);
    EXPECT_TRUE(old.object().active());
    // Replaces the scene, so first and old must not be used after this call.
    engine.runFrame();

    EXPECT_EQ(engine.scene()->name(), "second");
    EXPECT_TRUE(doomedGoneAtBuild);
    EXPECT_FALSE(pendingWritesAtBuild);
    EXPECT_FALSE(engine.store().hasPendingWrites());
    EXPECT_THAT(hookLog(), ElementsAre("old:disable", "new:awake", "new:enable"));
}

TEST(SceneLoad, StaticsSurviveAndAFailedBuildIsReported) {
    static int survivor = 0;
    Engine engine;
    // Installed directly because this builder has to return a Status; an Error makes the load
    // fail, and the empty return means success.
    engine.setSceneBuilder([](std::string_view name, Scene& scene) -> Status {
        if (name == "broken") return Error{"scenes/broken.json:3: no such object"};
        scene.create("x");
        return {};
    });
    ASSERT_TRUE(engine.loadSceneNow("good").ok());
    survivor = 7;
    const Status status = engine.loadSceneNow("broken");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(survivor, 7);
    // The good scene does not come back after a failed load; the engine is left with no scene. The
    // builder's message is recorded with the scene's name in front.
    EXPECT_EQ(engine.scene(), nullptr);
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("scene broken: scenes/broken.json:3: no such object"));
    engine.runFrame();  // a frame with no scene is harmless
}

TEST(Trace, EventsCarryTheirFieldsInOrder) {
    Engine engine;
    testing::EventRecorder sink;
    // Attached before the load so that the load event is recorded. Hiding pausepnl while the scene
    // is being built leaves no event.
    engine.setEventSink(&sink);
    testing::freshEngine(engine, [](std::string_view, Scene& scene) {
        Object& hud = scene.create("HUD");
        scene.create("pausepnl", &hud).hide();
        scene.create("runner").add<Probe>().quiet = {"awake", "enable", "start", "frame",
                                                      "physics", "late", "disable"};
    });
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    engine.scene()->find("HUD/pausepnl")->show();
    // Showing an object that is already shown, or storing the value a key already holds, adds no
    // second event. Setting the time scale is recorded even though it was already 1.
    engine.scene()->find("HUD/pausepnl")->show();
    engine.store().setInt("coins", 500);
    engine.store().setInt("coins", 500);
    engine.store().setString("name", "Ana");
    engine.store().save();
    engine.setTimeScale(1);
    engine.scene()->find("runner")->get<Probe>()->startRoutine("blink");
    for (int i = 0; i < 60; ++i) engine.runFrame();
    // The destroy event is recorded at the call; no frame has to run after it.
    engine.scene()->find("runner")->destroy();
    EXPECT_THAT(sink.keyedLines(),
                ElementsAre("load scene=gameplay", "show obj=HUD/pausepnl",
                            "store key=coins type=int value=500",
                            "store key=name type=string value=Ana", "save",
                            "timescale value=1",
                            "routine obj=runner name=blink phase=start",
                            "routine obj=runner name=blink phase=end", "destroy obj=runner"));
    engine.setEventSink(nullptr);
}

}  // namespace
}  // namespace velorin
