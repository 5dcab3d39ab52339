/*
 * Spins a child object about chosen axes and compares its local rotation with one worked out from
 * axis angles. The same typed tests run for Rotation and wheelrotator, which share the field names
 * x, y, z and speed. A test sets the axis flags first and then loads, because the scene builder
 * copies them into the component at that point.
 */
#include "game/scenery/Rotation.h"

#include <gmock/gmock.h>

#include "game/scenery/wheelrotator.h"
#include "platform/engine/math.h"
#include "scenery_fixture.h"

namespace {

using velorin::axisAngle;
using velorin::Quat;
using velorin::Scene;
using velorin::Vec3;

constexpr Vec3 kX{1, 0, 0};
constexpr Vec3 kY{0, 1, 0};
constexpr Vec3 kZ{0, 0, 1};

// Rotation and wheelrotator turn alike; only their fields are listed in another order.
template <class Spinner>
class SpinnerTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            velorin::Object& parent = scene.create("prop");
            // With the parent tilted, the world's vertical is the wheel's local x axis, so a spin
            // about world y would give a different local rotation and fail.
            parent.setLocalRotation(axisAngle(kZ, 90));  // the spin is about the object's own axes
            Spinner& spinner = scene.create("wheel", &parent).template add<Spinner>();
            // Set by name and not by a braced list, since the two types order their fields
            // differently.
            spinner.x = axes[0];
            spinner.y = axes[1];
            spinner.z = axes[2];
            spinner.speed = 90;
        };
    }
    Quat turned() { return find("prop/wheel")->localRotation(); }

    bool axes[3] = {false, true, false};
};

using Spinners = ::testing::Types<Rotation, wheelrotator>;
TYPED_TEST_SUITE(SpinnerTest, Spinners);

TYPED_TEST(SpinnerTest, TurnsTheSameAngleInASecondAtAnyFrameRate) {
    for (int fps : {30, 144, 60}) {
        SCOPED_TRACE(fps);
        this->setFrameRate(fps);
        this->load();
        this->runFrames(fps);
        // The tolerance leaves room for the rounding that builds up over as many as 144 small
        // turns.
        EXPECT_LT(degreesBetween(this->turned(), axisAngle(kY, 90)), 0.01f);
    }
}

TYPED_TEST(SpinnerTest, EachFrameTurnsAboutXThenYThenZ) {
    const struct {
        bool x, y, z;
        // The factors stand in turning order: each later turn is about axes that the earlier ones
        // have already moved.
        Quat oneFrame;
    } cases[] = {
        {true, true, false, axisAngle(kX, 9) * axisAngle(kY, 9)},
        {false, true, true, axisAngle(kY, 9) * axisAngle(kZ, 9)},
        {true, false, true, axisAngle(kX, 9) * axisAngle(kZ, 9)},
        {true, true, true, axisAngle(kX, 9) * axisAngle(kY, 9) * axisAngle(kZ, 9)},
        {false, false, false, Quat{}},
    };
    this->setFrameRate(10);  // 9 degrees a frame
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y << " z " << c.z);
        this->axes[0] = c.x;
        this->axes[1] = c.y;
        this->axes[2] = c.z;
        this->load();
        this->runFrames(2);
        // Two frames tell turning frame by frame from adding up angles: x 9, y 9, x 9, y 9 does
        // not end where x 18 then y 18 does.
        EXPECT_LT(degreesBetween(this->turned(), c.oneFrame * c.oneFrame), 0.01f);
    }
}

TYPED_TEST(SpinnerTest, StandsStillWhileGameTimeIsFrozen) {
    this->load();
    this->runFrames(1);
    const Quat before = this->turned();
    this->engine.setTimeScale(0);
    this->runFrames(30);
    // Compared for equality with no angle tolerance, since frozen frames should add no turn at
    // all, not just a small one.
    EXPECT_EQ(this->turned(), before);
}

}  // namespace
