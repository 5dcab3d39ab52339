#include "platform/roads/signal_head.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/roads/lamp.h"
#include "platform/visual/shape.h"
#include "testing/scene_steps.h"

namespace velorin {
namespace {

// Switches the red effect on 2 s after the start in a timed routine, as the rule routines
// do, and the amber one on at 3 s, leaving red shown.
class EffectSwitch : public BehaviourClass<EffectSwitch> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info = ClassBuilder<EffectSwitch>("effectswitch").build();
        return info;
    }
    Object* red = nullptr;
    Object* amber = nullptr;

protected:
    void onStart() override { startRoutine(sequence()); }

private:
    Routine sequence() {
        co_await wait(2.0);
        red->show();
        co_await wait(1.0);
        amber->show();
    }
};

using testing::setField;

struct Junction {
    Object* head = nullptr;
    std::array<Object*, 3> effects{};
    std::array<Object*, 3> lamps{};
};

// A head whose three lamps follow three hidden effects (or, with `follow` false, nothing).
Junction build(Scene& scene, bool follow) {
    Junction j;
    constexpr std::array<std::string_view, 3> kAspects{"red", "amber", "green"};
    j.head = &scene.create("head");
    SignalHead& head = j.head->add<SignalHead>();
    for (std::size_t i = 0; i < 3; ++i) {
        j.effects[i] = &scene.create(std::string(kAspects[i]) + "effect");
        j.effects[i]->hide();
        if (follow) setField(head, kAspects[i], ObjectRef(j.effects[i]));
        j.lamps[i] = &scene.create(std::string(kAspects[i]), j.head);
        j.lamps[i]->add<Shape>();
        Lamp& lamp = j.lamps[i]->add<Lamp>();
        setField(lamp, "aspect", std::string(kAspects[i]));
        setField(lamp, "colour", std::string("#ff8000"));
    }
    EffectSwitch& effects = scene.create("rules").add<EffectSwitch>();
    effects.red = j.effects[0];
    effects.amber = j.effects[1];
    return j;
}

bool glows(const Object* lamp) { return lamp->get<Shape>()->material() == "glow"; }

class SignalHeadTest : public ::testing::Test {
protected:
    Junction load(bool follow) {
        Junction junction;
        engine_.setSceneBuilder([&](std::string_view, Scene& scene) {
            junction = build(scene, follow);
            return Status{};
        });
        EXPECT_TRUE(engine_.loadSceneNow("junction").ok());
        return junction;
    }
    void runUntil(double seconds) { testing::runUntil(engine_, seconds); }
    Engine engine_;
};

TEST_F(SignalHeadTest, CyclesUntilTheRulesShowAnEffectThenLightsWhatTheyShowRedOverAmber) {
    const Junction j = load(true);
    // Before the rules show an effect the head keeps its own cycle: green for its first 10 s.
    runUntil(1.0);
    EXPECT_FALSE(j.head->get<SignalHead>()->following());
    EXPECT_EQ(j.head->get<SignalHead>()->aspect(), Aspect::Green);
    EXPECT_TRUE(glows(j.lamps[2]));
    // The frame whose routine step shows the red effect ends with the red lamp lit, and the
    // green one dark: the head is the rules' from that frame on.
    while (!j.effects[0]->shown()) {
        EXPECT_FALSE(glows(j.lamps[0])) << "lit before its effect, at " << engine_.clock().seconds();
        engine_.runFrame();
    }
    EXPECT_TRUE(j.head->get<SignalHead>()->following());
    EXPECT_FALSE(glows(j.lamps[2]));
    EXPECT_TRUE(glows(j.lamps[0]));
    EXPECT_EQ(j.lamps[0]->get<Shape>()->colour().value(), (Colour{0xff, 0x80, 0x00}));
    // Red and amber both shown: the head shows red alone.
    runUntil(3.5);
    ASSERT_TRUE(j.effects[1]->shown());
    EXPECT_EQ(j.head->get<SignalHead>()->aspect(), Aspect::Red);
    EXPECT_TRUE(glows(j.lamps[0]));
    EXPECT_FALSE(glows(j.lamps[1]));
    // Red hidden between frames: amber takes over in the next frame.
    j.effects[0]->hide();
    engine_.runFrame();
    EXPECT_FALSE(glows(j.lamps[0]));
    EXPECT_TRUE(glows(j.lamps[1]));
    EXPECT_EQ(j.lamps[0]->get<Shape>()->colour().value(), (Colour{0xff / 6, 0x80 / 6, 0}));
    // Every effect hidden again: back to its own cycle, still in its green, never dark.
    j.effects[1]->hide();
    engine_.runFrame();
    EXPECT_FALSE(j.head->get<SignalHead>()->following());
    EXPECT_FALSE(glows(j.lamps[1]));
    EXPECT_TRUE(glows(j.lamps[2]));
}

TEST_F(SignalHeadTest, AHeadThatFollowsNothingCyclesGreenAmberRedOneLampAtATime) {
    const Junction j = load(false);
    struct Moment {
        double seconds;
        std::size_t lit;  // 0 red, 1 amber, 2 green
    };
    // Green 10 s, amber 3 s, then red through the crossing road's 15 s and both all-reds.
    for (const Moment m : {Moment{0.5, 2}, {9.9, 2}, {10.1, 1}, {12.9, 1}, {13.1, 0}, {29.9, 0},
                           {30.1, 2}}) {
        runUntil(m.seconds);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(glows(j.lamps[i]), i == m.lit) << "lamp " << i << " at " << m.seconds;
    }
}

}  // namespace
}  // namespace velorin
