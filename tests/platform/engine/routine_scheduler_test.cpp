/*
 * Checks when routines resume and what ends them, by comparing the probe's log with expected frame
 * numbers. A routine runs its first step inside startRoutine(), and runFrame() then moves the game
 * clock on until its wait is over. The fixture keeps the default frame time, at which a 1 s wait
 * takes 60 frames. The log is shared by the whole process, so setup clears it after the scene is
 * loaded and silences the lifecycle hooks, which leaves the lines written by the routines
 * themselves.
 */
#include "platform/engine/routine_scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "probe.h"

namespace velorin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing::hookLog;
using testing::Probe;

class RoutineTest : public ::testing::Test {
public:
    void SetUp() override {
        testing::freshEngine(engine, [](std::string_view, Scene& scene) {
            Object& holder = scene.create("holder");
            scene.create("runner", &holder).add<Probe>().label = "r";
        });
        ASSERT_TRUE(engine.loadSceneNow("test").ok());
        // The probe exists only once the scene is loaded, so hooks that ran during the load were
        // logged before this filter was set. That is why the log is cleared after it.
        probe().quiet = {"awake", "enable", "disable", "start", "frame", "physics", "late"};
        hookLog().clear();
    }
    // Looked up afresh on each call, because a scene load or a second SetUp() replaces the probe.
    // The lookup is dereferenced unchecked, so the object must still be in the scene.
    Probe& probe() { return *engine.scene()->find("holder/runner")->get<Probe>(); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame();
    }
    Engine engine;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    probe().startRoutine("timeline");
    EXPECT_THAT(hookLog(), ElementsAre("r:t0@0"));
}

// Waits resume on the exact frame whatever the frame rate, with no drift over long chains.
TEST_F(RoutineTest, WaitsResumeOnTheExactFrameAtSeveralFrameRates) {
    struct Case {
        int fps;
        const char* at7;
        const char* at9;
    };
    // The expected frames are seconds times rate: at 144 fps, 7 * 144 = 1008 and 9 * 144 = 1296.
    // The second wait is counted from the resume of the first, so an error of one frame at 7 s
    // would show again at 9 s.
    const Case cases[] = {
        {60, "r:t7@420", "r:t9@540"},
        {30, "r:t7@210", "r:t9@270"},
        {144, "r:t7@1008", "r:t9@1296"},
        {50, "r:t7@350", "r:t9@450"},
    };
    for (const Case& c : cases) {
        Engine local;
        testing::freshEngine(local, [](std::string_view, Scene& scene) {
            scene.create("runner").add<Probe>().label = "r";
        });
        ASSERT_TRUE(local.loadSceneNow("s").ok());
        local.clock().setFrameTime(kTicksPerSecond / c.fps);
        auto& p = *local.scene()->find("runner")->get<Probe>();
        p.quiet = {"awake", "enable", "disable", "start", "frame", "physics", "late"};
        hookLog().clear();
        p.startRoutine("timeline");
        // Ten seconds of frames, one more than the routine needs, so a late or repeated step would
        // also land in the log.
        for (int i = 0; i < c.fps * 10; ++i) local.runFrame();
        EXPECT_THAT(hookLog(), ElementsAre("r:t0@0", c.at7, c.at9))
            << c.fps << " fps";
    }
}

TEST_F(RoutineTest, EveryStartIsAnIndependentRun) {
    probe().startRoutine("blink");
    runFrames(30);
    probe().startRoutine("blink");
    runFrames(120);
    // The runs keep separate waits: started at frames 0 and 30, they end 60 frames later, at 60
    // and 90.
    EXPECT_THAT(hookLog(), ElementsAre("r:on@0", "r:on@30", "r:off@60", "r:off@90"));
}

TEST_F(RoutineTest, StopByNameEndsEveryRunOfThatNameOnly) {
    probe().startRoutine("blink");
    probe().startRoutine("blink");
    probe().startRoutine("timeline");
    EXPECT_EQ(probe().runningRoutines("blink"), 2u);
    probe().stopRoutine("blink");
    probe().stopRoutine("notrunning");
    EXPECT_EQ(probe().runningRoutines("blink"), 0u);
    // Long enough for a surviving blink to log "off" at frame 60, and just long enough for
    // timeline to reach 7 s at frame 420.
    runFrames(420);
    EXPECT_THAT(hookLog(), ElementsAre("r:on@0", "r:on@0", "r:t0@0", "r:t7@420"));
}

TEST_F(RoutineTest, StopByNameLeavesRoutinesStartedAsObjects) {
    // Here the routine is passed as an object and not looked up by name, so stopRoutine("blink")
    // does not match it.
    probe().startRoutine(probe().blink());
    probe().stopRoutine("blink");
    runFrames(60);
    EXPECT_THAT(hookLog(), ElementsAre("r:on@0", "r:off@60"));
}

TEST_F(RoutineTest, UnknownRoutineNameIsReportedOnce) {
    probe().startRoutine("nosuch");
    probe().startRoutine("nosuch");
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("holder/runner: Probe: no routine named \"nosuch\""));
}

TEST_F(RoutineTest, RunsEndWhenTheirObjectLeavesTheHierarchyOrTheScene) {
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas cannot capture and are given the fixture as an
        // argument. They use its members through a RoutineTest&, which C++ would refuse inside the
        // derived test class if those members were protected.
        void (*end)(RoutineTest&);
    };
    const Case cases[] = {
        {"hide own object", [](RoutineTest& t) { t.probe().object().hide(); }},
        {"hide parent", [](RoutineTest& t) { t.engine.scene()->find("holder")->hide(); }},
        {"destroy", [](RoutineTest& t) { t.probe().object().destroy(); }},
        {"load scene", [](RoutineTest& t) { t.engine.loadScene("test"); }},
    };
    for (const Case& c : cases) {
        probe().startRoutine("blink");
        // Ten frames is well short of the 60 that blink waits, so the run is still suspended when
        // the case ends it.
        runFrames(10);
        c.end(*this);
        runFrames(100);
        EXPECT_THAT(hookLog(), Not(Contains(StartsWith("r:off")))) << c.name;
        // The case has hidden, destroyed or replaced the objects, so the next one needs a new
        // scene, a new probe and an empty log.
        SetUp();
    }
}

TEST_F(RoutineTest, ShowingTheObjectAgainDoesNotRevive) {
    probe().startRoutine("blink");
    // No frame runs between hide and show, so the run must end in the hide() call itself and not
    // in a check made at the next frame.
    probe().object().hide();
    probe().object().show();
    runFrames(100);
    EXPECT_THAT(hookLog(), ElementsAre("r:on@0"));
}

TEST_F(RoutineTest, AStepThatHidesItsOwnObjectFinishesThatStepOnly) {
    probe().startRoutine("hideSelf");
    runFrames(100);
    EXPECT_THAT(hookLog(), ElementsAre("r:hid"));
}

TEST_F(RoutineTest, WaitZeroResumesOnTheNextFrameEvenWhenTimeIsFrozen) {
    engine.setTimeScale(0);
    probe().startRoutine("everyFrame");
    runFrames(3);
    // The frame number goes on counting while game time stands still. One tick comes from the
    // start and three from the frames run.
    EXPECT_THAT(hookLog(), ElementsAre("r:tick@0", "r:tick@1", "r:tick@2", "r:tick@3"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsAndOneResumesThem) {
    probe().startRoutine("blink");
    runFrames(30);
    engine.setTimeScale(0);
    runFrames(600);
    engine.setTimeScale(1);
    runFrames(30);
    // The wait uses up 30 frames before the freeze and 30 after it. The 600 frozen frames add
    // nothing to it but do count in the frame number: 30 + 600 + 30 = 660.
    EXPECT_THAT(hookLog(), ElementsAre("r:on@0", "r:off@660"));
}

TEST_F(RoutineTest, AFrameThatPassesSeveralWaitsResumesEachRunOnceInStartOrder) {
    // Each resume starts with a fresh wait, so a long frame cannot run two steps of one run.
    probe().startRoutine("timeline");
    probe().startRoutine("blink");
    engine.clock().setFrameTime(kTicksPerSecond * 20);
    runFrames(1);
    // One 20 s frame passes both waits. Blink was due at 1 s and timeline at 7 s, yet timeline
    // comes first because it was started first.
    EXPECT_THAT(hookLog(), ElementsAre("r:t0@0", "r:on@0", "r:t7@1", "r:off@1"));
    runFrames(1);
    // The 2 s wait began at the resume in frame 1, so it ends in frame 2 although the first long
    // frame had time to spare.
    EXPECT_THAT(hookLog().back(), "r:t9@2");
}

TEST_F(RoutineTest, ManyConcurrentRunsAllFinish) {
    for (int i = 0; i < 500; ++i) probe().startRoutine("blink");
    EXPECT_EQ(probe().runningRoutines("blink"), 500u);
    runFrames(60);
    EXPECT_EQ(probe().runningRoutines("blink"), 0u);
    // The scene's own count must also fall to zero, so finished runs are not kept by the
    // scheduler.
    EXPECT_EQ(engine.scene()->routines().runningCount(), 0u);
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "r:off@60"), 500);
}

}  // namespace
}  // namespace velorin
