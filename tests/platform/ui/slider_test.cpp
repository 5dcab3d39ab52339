#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <limits>

#include "authoring.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

struct Clamp {
    float given;
    float expected;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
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
        testing::author(slider, "value", c.given);
        EXPECT_EQ(slider.value(), c.expected) << "authored " << c.given;
    }
}

}  // namespace
}  // namespace velorin
