/*
 * Runs a traffic light frame by frame and checks which of its three lamps is active. The fixture
 * makes the lamps as children of the light and stores each in the matching reference of
 * Lightsmenul, and lit() finds them again by path. Time comes from the engine's clock, so the
 * tests can change the frame rate or freeze it.
 */
#include "game/scenery/Lightsmenul.h"

#include <gmock/gmock.h>

#include <string>

#include "scenery_fixture.h"

namespace {

using velorin::Scene;

// Listed in lighting order, because the phase number computed from the time is the index.
constexpr const char* kCycle[] = {"Red", "Yellow", "green"};

class TrafficLightTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        build = [](std::string_view, Scene& scene) {
            velorin::Object& light = scene.create("trafficlight");
            Lightsmenul& lamps = light.add<Lightsmenul>();
            for (velorin::ObjectRef* lamp : {&lamps.Red, &lamps.green, &lamps.Yellow}) {
                velorin::Object& made = scene.create(lamp == &lamps.Red      ? "Red"
                                                     : lamp == &lamps.green ? "green"
                                                                            : "Yellow",
                                                     &light);
                // All three start hidden, so a lamp found active was shown by the component and is
                // not left over from the build.
                made.hide();
                *lamp = &made;
            }
        };
    }
    // The lit lamps, as "Red", "Yellow+green" or "" when dark.
    std::string lit() {
        std::string names;
        for (const char* lamp : {"Red", "Yellow", "green"})
            if (find(std::string("trafficlight/") + lamp)->active())
                names += (names.empty() ? "" : "+") + std::string(lamp);
        return names;
    }
};

// Red from 0 s, yellow from 7 s, green from 14 s, then red again from 21 s, at any frame rate.
TEST_F(TrafficLightTest, CyclesRedYellowGreenSevenSecondsEachWithNoDarkFrame) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        setFrameRate(fps);
        load();
        engine.runFrame();  // the scene's first frame starts the light at 0 s
        const double started = engine.clock().seconds() - 1.0 / fps;
        // Two full cycles of 21 s and one second more, so the step from green back to red is seen
        // twice.
        for (int frame = 1; frame < 2 * 21 * fps + fps; ++frame) {
            const double t = engine.clock().seconds() - started;
            // The small addition keeps a time that rounds to just under 7 s from counting as the
            // phase before. At 15 s the division gives 2, green; at 22 s it gives 3, which wraps
            // to 0, red.
            const int phase = static_cast<int>((t + 1e-9) / 7.0) % 3;
            ASSERT_EQ(lit(), kCycle[phase]) << "at " << t << " s";
            engine.runFrame();
        }
    }
}

TEST_F(TrafficLightTest, FrozenGameTimeHoldsTheLampThatIsLit) {
    setFrameRate(60);
    load();
    runFrames(60 * 8);
    ASSERT_EQ(lit(), "Yellow");
    engine.setTimeScale(0);
    // Thirty seconds is longer than a whole cycle, so a timer that ignored the freeze would have
    // moved on.
    runFrames(60 * 30);
    EXPECT_EQ(lit(), "Yellow");
    engine.setTimeScale(1);
    // The 480 frames before the freeze and these 360 make 14 s, the moment green begins.
    runFrames(60 * 6);
    EXPECT_EQ(lit(), "green");
}

}  // namespace
