/*
 * Runs a turntable with a Rotator and checks its world rotation after a known number of frames.
 * The fixture's curve, speed and start rotation are copied into the scene when it is built, so a
 * test changes them before load(). Expected angles are the sum of the per-frame steps, each the
 * curve's value times the speed.
 */
#include "game/scenery/Rotator.h"

#include <gmock/gmock.h>

#include "platform/engine/math.h"
#include "scenery_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using velorin::fromEuler;
using velorin::Scene;

class RotatorTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            velorin::Object& table = scene.create("turntable");
            table.setLocalRotation(startRotation);
            Rotator& rotator = table.add<Rotator>();
            rotator.curve = curve;
            rotator.speed = speed;
        };
    }
    velorin::Quat rotation() { return find("turntable")->worldRotation(); }

    // One key at time 0 with the value 1, which makes the curve constant; with speed 2 each frame
    // turns 2 degrees.
    std::vector<float> curve = {0, 1};
    float speed = 2;
    velorin::Quat startRotation;
};

TEST_F(RotatorTest, TurnsByCurveTimesSpeedEachFrameWhateverTheFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        setFrameRate(fps);
        load();
        runFrames(fps);  // one second
        // The step is per frame and not per second, so one second gives 60 degrees at 30 frames,
        // 120 at 60 and 288 at 144.
        const float degrees = std::fmod(2.0f * static_cast<float>(fps), 360.0f);
        EXPECT_LT(degreesBetween(rotation(), fromEuler({0, degrees, 0})), 0.05f);
    }
}

TEST_F(RotatorTest, ReadsTheCurveAtTheTimeSoFar) {
    curve = {0, 0, 1, 10};  // the value grows by 10 a second
    speed = 0.5f;
    setFrameRate(10);
    load();
    runFrames(3);  // curve at 0.1, 0.2, 0.3: steps of 0.5, 1 and 1.5 degrees
    EXPECT_LT(degreesBetween(rotation(), fromEuler({0, 3, 0})), 0.01f);
}

TEST_F(RotatorTest, StandsTheObjectUprightKeepingItsHeading) {
    const struct {
        velorin::Vec3 start;
        // The heading is the middle Euler angle of the start; the other two must vanish.
        float heading;
    } cases[] = {{{30, 50, 10}, 50}, {{-60, -120, 45}, -120}, {{0, 170, -80}, 170}, {{89, 20, 0}, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        startRotation = fromEuler(c.start);
        load();
        runFrames(1);
        // The first frame both levels the object and turns it: a start of 30, 50, 10 ends at 0,
        // 52, 0.
        EXPECT_LT(degreesBetween(rotation(), fromEuler({0, c.heading + 2, 0})), 0.05f);
    }
}

TEST_F(RotatorTest, ABadCurveIsReportedAndTheTurntableStandsStill) {
    curve = {0, 1, 2};
    startRotation = fromEuler({0, 40, 0});
    load();
    runFrames(5);
    // The start is already upright, so any difference here would be a turn.
    EXPECT_LT(degreesBetween(rotation(), startRotation), 0.01f);
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("turntable: Rotator: curve has 3 numbers")));
}

}  // namespace
