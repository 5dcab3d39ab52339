/*
 * Loads a small scene of probes, then shows, hides, switches, destroys or triggers its objects and
 * compares the hooks that ran with an exact list. Every probe writes to the one log behind
 * hookLog(), so a test clears it just before the action it wants to observe. The last tests use
 * the same scene to check operations looked up by name and the reporting of missing references.
 */
#include "platform/engine/behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "probe.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::hookLog;
using testing::Probe;

// A parent with a probe, and a child with a probe below it.
class HookTest : public ::testing::Test {
protected:
    // The builder runs inside loadSceneNow, and hooks wait until the scene goes live. That is why
    // a label set after add still appears in the awake entries.
    void SetUp() override {
        testing::freshEngine(engine, [](std::string_view, Scene& scene) {
            Object& parent = scene.create("parent");
            parent.add<Probe>().label = "p";
            Object& child = scene.create("child", &parent);
            child.add<Probe>().label = "c";
            Object& hidden = scene.create("hidden");
            hidden.hide();
            hidden.add<Probe>().label = "h";
        });
        ASSERT_TRUE(engine.loadSceneNow("test").ok());
        // Done after the load, so awake and enable are already in the log, and only the three
        // hooks that would repeat in later frames are silenced.
        for (Object* root : engine.scene()->roots()) quieten(*root);
    }
    // The cast is unchecked: every component in the fixture's scene has to be a Probe.
    void quieten(Object& object) {
        for (const auto& c : object.components())
            static_cast<Probe&>(*c).quiet = {"frame", "physics", "late"};
        for (Object* child : object.children()) quieten(*child);
    }
    Object& find(const char* path) { return *engine.scene()->find(path); }
    Engine engine;
};

TEST_F(HookTest, SceneGoingLiveWakesEveryoneAndEnablesTheActive) {
    EXPECT_THAT(hookLog(), ElementsAre("p:awake", "p:enable", "c:awake", "c:enable", "h:awake"));
    hookLog().clear();
    engine.runFrame();
    EXPECT_THAT(hookLog(), ElementsAre("p:start", "c:start"));
    hookLog().clear();
    engine.runFrame();
    EXPECT_THAT(hookLog(), IsEmpty());
}

TEST_F(HookTest, ShowAndHideOfAParentEnableAndDisableTheSubtree) {
    engine.runFrame();
    hookLog().clear();
    struct Step {
        const char* path;
        bool shown;
        std::vector<std::string> expected;
    };
    // The steps build on each other. Hiding the child under a hidden parent runs no hook, but it
    // is remembered: showing the parent then enables only p, and c waits until the child itself is
    // shown.
    const Step steps[] = {
        {"parent", false, {"p:disable", "c:disable"}},
        {"parent", false, {}},
        {"parent/child", false, {}},
        {"parent", true, {"p:enable"}},
        {"parent/child", true, {"c:enable"}},
        {"parent/child", false, {"c:disable"}},
        {"hidden", true, {"h:enable"}},
    };
    for (const Step& step : steps) {
        hookLog().clear();
        find(step.path).setShown(step.shown);
        EXPECT_EQ(hookLog(), step.expected) << step.path << " shown=" << step.shown;
    }
    // p and c had their start in the frame at the top of the test, and being enabled again does
    // not repeat it.
    hookLog().clear();
    engine.runFrame();
    // A behaviour starts in the first frame in which it is active.
    EXPECT_THAT(hookLog(), ElementsAre("h:start"));
}

TEST_F(HookTest, SwitchingABehaviourOffDisablesOnlyIt) {
    auto& child = *find("parent/child").get<Probe>();
    hookLog().clear();
    // The behaviour's own switch is separate from whether its object is shown, so hiding and
    // showing the parent does not turn c back on.
    child.setEnabled(false);
    find("parent").hide();
    find("parent").show();
    EXPECT_THAT(hookLog(), ElementsAre("c:disable", "p:disable", "p:enable"));
}

TEST_F(HookTest, OnlyActiveBehaviourseGetFrameHooks) {
    for (const char* path : {"parent", "parent/child", "hidden"})
        find(path).get<Probe>()->quiet.clear();
    engine.runFrame();  // starts, and at 60 fps no physics step is due yet
    hookLog().clear();
    find("parent/child").hide();
    // Two frames at 60 fps make about 33 ms, so one 20 ms physics step falls due here. The hidden
    // child gets none of the three hooks.
    engine.runFrame();
    EXPECT_THAT(hookLog(), ElementsAre("c:disable", "p:physics", "p:frame", "p:late"));
}

TEST_F(HookTest, TriggerEntryReachesBothObjectsWhenActive) {
    Object& body = find("parent");
    Object& trigger = find("hidden");
    hookLog().clear();
    // Each side is told the name of the other object. The hidden trigger hears nothing, yet the
    // body is still told about it.
    engine.triggerEntered(body, trigger);
    EXPECT_THAT(hookLog(), ElementsAre("p:trigger hidden"));
    trigger.show();
    hookLog().clear();
    engine.triggerEntered(body, trigger);
    EXPECT_THAT(hookLog(), ElementsAre("p:trigger hidden", "h:trigger parent"));
}

TEST_F(HookTest, DestroyDisablesAtOnceAndRemovesAtTheEndOfTheFrame) {
    engine.runFrame();
    hookLog().clear();
    find("parent").destroy();
    EXPECT_THAT(hookLog(), ElementsAre("p:disable", "c:disable"));
    engine.runFrame();
    // Asks the scene directly because the fixture's find dereferences its result, which is null
    // here. The child goes with its parent, leaving only "hidden".
    EXPECT_EQ(engine.scene()->find("parent"), nullptr);
    EXPECT_EQ(engine.scene()->objectCount(), 1u);
}

TEST_F(HookTest, AComponentAddedToALiveSceneWakesAtOnce) {
    hookLog().clear();
    Object& made = engine.scene()->create("made");
    // In a live scene the hooks run inside add, before a label could be set, so the log shows the
    // probe's default one.
    made.add<Probe>();
    EXPECT_THAT(hookLog(), ElementsAre("probe:awake", "probe:enable"));
}

TEST_F(HookTest, ButtonOperationsAreFoundByName) {
    auto& probe = *find("parent").get<Probe>();
    const ClassInfo& info = probe.classInfo();
    const OperationEntry* bump = info.findOperation("bump");
    const OperationEntry* bumpBy = info.findOperation("bumpBy");
    ASSERT_NE(bump, nullptr);
    ASSERT_NE(bumpBy, nullptr);
    EXPECT_FALSE(bump->takesInt);
    EXPECT_TRUE(bumpBy->takesInt);
    // Both kinds are called with an int. The two calls together bring the counter to 6, and the
    // lookup is case-sensitive, so "Bump" finds nothing.
    bump->call(probe, 0);
    bumpBy->call(probe, 5);
    EXPECT_EQ(probe.counter, 6);
    EXPECT_EQ(info.findOperation("Bump"), nullptr);
}

TEST_F(HookTest, MissingReferencesAreReportedOnceAndReadAsAbsent) {
    auto& probe = *find("parent").get<Probe>();
    probe.targets = {ObjectRef(&find("hidden")), ObjectRef()};
    EXPECT_EQ(probe.need(probe.targets, 0), &find("hidden"));
    // Three rounds of three bad lookups give nine null results but only three errors, one for each
    // distinct problem. An empty reference and an index outside the list are worded differently,
    // and a negative index is handled like one that is too large.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(probe.need(probe.targets, 1), nullptr);
        EXPECT_EQ(probe.need(probe.targets, 7), nullptr);
        EXPECT_EQ(probe.need(probe.targets, -1), nullptr);
    }
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("parent: Probe.targets[1]: refers to no object",
                            "parent: Probe.targets: has no entry 7 (it has 2)",
                            "parent: Probe.targets: has no entry -1 (it has 2)"));
}

}  // namespace
}  // namespace velorin
