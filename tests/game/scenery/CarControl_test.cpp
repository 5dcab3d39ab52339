/*
 * Sets the two input axes on a running engine and reads back what the car's mover last received.
 * The fixture builds one object that holds both CarControl and its mover, so values travel from
 * the axes through CarControl to the mover as frames run. A separate case leaves the mover out and
 * expects one authoring error.
 */
#include "game/scenery/CarControl.h"

#include <gmock/gmock.h>

#include "platform/input/input_axes.h"
#include "platform/traffic/car_mover.h"
#include "scenery_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using velorin::MoverInputs;
using velorin::Scene;

// What the mover receives, after its clamps, for each pair of axis values.
struct AxisCase {
    float horizontal;
    float vertical;
    // The sign of the vertical axis picks the field: 0.25 arrives as acceleration 0.25 with no
    // foot brake, and -0.3 as foot brake -0.3 with no acceleration.
    MoverInputs moved;
};

constexpr AxisCase kAxisCases[] = {
    {0, 1, {1, 0, 0, 0}},             // full throttle, wheels straight
    {0, -1, {0, -1, 0, 0}},           // full foot brake, then reverse
    {-0.5f, 1, {1, 0, 0, -0.5f}},     // steering whatever v is
    {-0.5f, -0.3f, {0, -0.3f, 0, -0.5f}},
    {-0.5f, 0, {0, 0, 0, -0.5f}},
    {1, 0.25f, {0.25f, 0, 0, 1}},
    {-1, -1, {0, -1, 0, -1}},
};

class CarControlTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        build = [](std::string_view, Scene& scene) {
            velorin::Object& car = scene.create("menucar");
            car.add<CarControl>();
            car.add<velorin::CarMover>();
        };
        load();
    }
    // Neither lookup is checked for null, so this needs a loaded scene in which menucar has its
    // mover.
    const MoverInputs& moved() { return find("menucar")->get<velorin::CarMover>()->lastInputs(); }
};

TEST_F(CarControlTest, FeedsTheAxesToTheMoverEveryPhysicsStep) {
    velorin::InputAxes& axes = engine.service<velorin::InputAxes>();
    for (const AxisCase& c : kAxisCases) {
        SCOPED_TRACE(::testing::Message() << "h " << c.horizontal << " v " << c.vertical);
        axes.setAxis("Horizontal", c.horizontal);
        axes.setAxis("Vertical", c.vertical);
        // The cases share one scene, so without new frames moved() would still hold the inputs of
        // the previous row.
        runFrames(2);  // at least one physics step
        EXPECT_FLOAT_EQ(moved().acceleration, c.moved.acceleration);
        EXPECT_FLOAT_EQ(moved().footBrake, c.moved.footBrake);
        EXPECT_FLOAT_EQ(moved().handBrake, 0);
        EXPECT_FLOAT_EQ(moved().steering, c.moved.steering);
    }
}

TEST(CarControlAlone, ACarWithoutAMoverIsReportedOnce) {
    velorin::Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) {
        scene.create("menucar").add<CarControl>();
        return velorin::Status{};
    });
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    // Ten frames give the fault ten chances to be reported again; ElementsAre with a single
    // matcher fails on a second entry.
    for (int n = 0; n < 10; ++n) engine.runFrame();
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("menucar: CarControl: its object has no carmover")));
}

}  // namespace
