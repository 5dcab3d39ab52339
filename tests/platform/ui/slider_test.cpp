/*
 * Checks two sides of a slider: the value it holds and the operation it calls when grabbed. One
 * table of inputs is run through both setValue() and the authored field, since a value can arrive
 * either way. The grab tests share a fixture whose bind() points the slider at a Tally, which
 * collects the arguments it is called with. Binding faults are read from checkBinding() and from
 * the engine's authoring errors.
 */
#include "platform/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "authoring.h"
#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"

namespace velorin {
namespace {

struct Clamp {
    float given;
    float expected;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN must read as 0, and the infinities as the nearest end. EXPECT_EQ compares floats with ==, so
// the last row passes for either sign of zero.
const Clamp kClamps[] = {{-1, 0},   {0, 0},     {0.25f, 0.25f},
                         {1, 1},    {2, 1},     {std::numeric_limits<float>::quiet_NaN(), 0},
                         {kInf, 1}, {-kInf, 0}, {-0.0f, 0}};

TEST(Slider, ValuesAreKeptBetweenZeroAndOne) {
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
        scene.create("Music").add<Slider>();
        return {};
    });
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    auto& slider = *engine.scene()->find("Music")->get<Slider>();
    for (const Clamp& c : kClamps) {
        slider.setValue(c.given);
        EXPECT_EQ(slider.value(), c.expected) << "set " << c.given;
    }
}

TEST(Slider, AValueOutOfRangeInTheSceneFileReadsClamped) {
    Slider slider;
    for (const Clamp& c : kClamps) {
        // The field is written without calling setValue(), so the limits have to hold on this path
        // too.
        testing::setField(slider, "value", c.given);
        EXPECT_EQ(slider.value(), c.expected) << "authored " << c.given;
    }
}

// Settings/AudioSystem carries the behaviour the slider Settings/Music tells when taken hold of.
class SliderGrabTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
            Object& settings = scene.create("Settings");
            scene.create("AudioSystem", &settings).add<testing::Tally>();
            scene.create("Music", &settings).add<Slider>();
            return {};
        });
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    }
    Slider& slider() { return *engine.scene()->find("Settings/Music")->get<Slider>(); }
    Object& audio() { return *engine.scene()->find("Settings/AudioSystem"); }
    std::vector<int>& calls() { return audio().get<testing::Tally>()->calls; }
    // SetUp() must have loaded the scene first, because both objects are looked up by path on each
    // use. The operation is named as class, dot, method, as in "Tally.add".
    void bind(const char* grab, int arg) {
        testing::setField(slider(), "target", ObjectRef(&audio()));
        testing::setField(slider(), "grab", std::string(grab));
        testing::setField(slider(), "arg", arg);
    }

    Engine engine;
};

TEST_F(SliderGrabTest, TakingHoldCallsTheBoundOperationWithItsArgument) {
    bind("Tally.add", 2);
    slider().grab();
    slider().grab();
    EXPECT_THAT(calls(), ::testing::ElementsAre(2, 2));
    EXPECT_TRUE(slider().checkBinding().ok());
    EXPECT_THAT(engine.authoringErrors(), ::testing::IsEmpty());
}

TEST_F(SliderGrabTest, AnUnboundOrHiddenSliderCallsNothing) {
    slider().grab();
    EXPECT_TRUE(slider().checkBinding().ok()) << "a slider need not tell anyone";
    bind("Tally.add", 1);
    slider().object().hide();
    slider().grab();
    EXPECT_THAT(calls(), ::testing::IsEmpty());
    EXPECT_THAT(engine.authoringErrors(), ::testing::IsEmpty());
}

TEST_F(SliderGrabTest, ABrokenBindingIsCaughtAtLoadAndReportedOnceInPlay) {
    // Tally exists on the target but has no operation "grab", so the fault lies in the second half
    // of the name.
    bind("Tally.grab", 1);
    const CheckResult checked = slider().checkBinding();
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.problem().text("slider"),
              "slider.grab: no operation \"grab\" on class Tally (target Settings/AudioSystem)");
    // Three grabs, one error: repeats of the same fault are not reported again.
    for (int i = 0; i < 3; ++i) slider().grab();
    EXPECT_THAT(calls(), ::testing::IsEmpty());
    EXPECT_THAT(engine.authoringErrors(),
                ::testing::ElementsAre("Settings/Music: slider.grab: no operation \"grab\" on "
                                       "class Tally (target Settings/AudioSystem)"));
}

}  // namespace
}  // namespace velorin
