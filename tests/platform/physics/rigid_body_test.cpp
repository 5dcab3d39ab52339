/*
 * Checks a physics body's motion against figures worked out from a fixed step of a fiftieth of a
 * second. Where motion matters, a test loads a small scene, advances it with runUntil and reads
 * velocity or position back. Several share throwBody, whose scene holds one body and no ground, so
 * no contact disturbs the sums. runUntil takes a time on the engine's clock, not a duration, so
 * later calls in a test name later times.
 */
#include "platform/physics/rigid_body.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"

namespace velorin {
namespace {

using testing::addGround;
using testing::loadTestScene;
using testing::runUntil;
using testing::setBoxSize;
using testing::setField;
using testing::setFrameRate;

// Length of a physics step in seconds. The expected values count in these steps, so it has to
// equal the step the engine uses.
constexpr double kStep = 1.0 / 50;

// A body high in the air with a horizontal velocity: drag is the only horizontal force on it.
RigidBody& throwBody(Engine& engine, float drag, Vec3 velocity) {
    RigidBody* thrown = nullptr;
    // The builder runs inside this call and fills in the pointer, so the body exists by the time
    // its velocity is set.
    loadTestScene(engine, [&](Scene& scene) {
        Object& ball = scene.create("ball");
        ball.setWorldPosition({0, 5000, 0});
        thrown = &ball.add<RigidBody>();
        setField(*thrown, "drag", drag);
    });
    thrown->setLinearVelocity(velocity);
    return *thrown;
}

TEST(RigidBody, DragFollowsTheClosedFormAtEveryFrameRate) {
    struct Case {
        float drag;
        double seconds;
    };
    const Case cases[] = {{0.0f, 1.0}, {1.0f, 1.0}, {5.5f, 0.5}, {5.5f, 2.0}, {0.3f, 3.0}};
    for (const Case& c : cases) {
        // A step divides the velocity by 1 + drag * kStep. Drag 5.5 for 0.5 s means 25 divisions
        // by 1.11, which bring 10 m/s down to about 0.74. Rounding keeps the step count whole when
        // the quotient lands just beside an integer.
        const double closedForm = 10.0 * std::pow(1.0 / (1.0 + c.drag * kStep),
                                                  std::round(c.seconds / kStep));
        std::vector<float> reached;
        // None of these frame lengths is a multiple of the 20 ms step, so frames and steps drift
        // against each other.
        for (int fps : {30, 60, 144}) {
            Engine engine;
            setFrameRate(engine, fps);
            RigidBody& body = throwBody(engine, c.drag, {10, 0, 0});
            runUntil(engine, c.seconds);
            reached.push_back(body.linearVelocity().x);
            EXPECT_NEAR(reached.back(), closedForm, 1e-4 * 10)
                << "drag " << c.drag << " after " << c.seconds << " s at " << fps << " fps";
        }
        // The fixed step makes the frame rate irrelevant, to the last bit.
        EXPECT_EQ(reached[0], reached[1]) << "drag " << c.drag;
        EXPECT_EQ(reached[0], reached[2]) << "drag " << c.drag;
    }
}

TEST(RigidBody, SpeedIsTheLengthOfTheVelocity) {
    Engine engine;
    // Speed is read before time advances, so gravity has added no vertical part: 9 + 16 = 25,
    // whose root is 5.
    RigidBody& body = throwBody(engine, 0, {3, 0, -4});
    EXPECT_FLOAT_EQ(body.speed(), 5.0f);
}

class DragLog : public EventSink {
public:
    void record(std::string_view event, std::span<const EventField> fields) override {
        if (event != "drag") return;
        // The first field must hold the object's path as text and the second the drag as a double;
        // to_string prints six decimals, so 5.5 becomes "5.500000".
        lines.push_back(std::string(std::get<std::string_view>(fields[0].value)) + " " +
                        std::to_string(std::get<double>(fields[1].value)));
    }
    std::vector<std::string> lines;
};

TEST(RigidBody, EverySetDragIsRecordedAndBadValuesReadAsNoDrag) {
    Engine engine;
    DragLog log;
    RigidBody* body = nullptr;
    loadTestScene(engine, [&](Scene& scene) {
        Object& car = scene.create("car", &scene.create("cars"));
        body = &car.add<RigidBody>();
    });
    // Attached after loading, so the log holds only what the five calls below record.
    engine.setEventSink(&log);
    body->setDrag(5.5f);
    // Setting an unchanged value still adds a line.
    body->setDrag(5.5f);
    body->setDrag(0.0f);
    body->setDrag(-2.0f);
    body->setDrag(std::nanf(""));
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_THAT(log.lines, ::testing::ElementsAre("cars/car 5.500000", "cars/car 5.500000",
                                                  "cars/car 0.000000", "cars/car 0.000000",
                                                  "cars/car 0.000000"));
}

TEST(RigidBody, ObjectFollowsTheFallingBody) {
    Engine engine;
    RigidBody& body = throwBody(engine, 0, {0, 0, 0});
    runUntil(engine, 1.0);
    // Fifty steps of gravity, velocity first, then position.
    const double fallen = 9.81 * kStep * kStep * 50 * 51 / 2;
    // The sum comes to about 5.003 m, while the continuous formula gives 4.905 m. The 1 cm
    // tolerance therefore tells the order of integration apart.
    EXPECT_NEAR(body.object().worldPosition().y, 5000 - fallen, 0.01);
    EXPECT_NEAR(body.linearVelocity().y, -9.81, 1e-3);
}

TEST(RigidBody, ABoxComesToRestOnTheGround) {
    Engine engine;
    Object* box = nullptr;
    loadTestScene(engine, [&](Scene& scene) {
        addGround(scene);
        box = &scene.create("box");
        box->setWorldPosition({0, 3, 0});
        setBoxSize(box->add<RigidBody>(), {1, 1, 1});
    });
    runUntil(engine, 3.0);
    // The ground's top is at y = 0, so the centre of a 1 m box rests half a metre up.
    EXPECT_NEAR(box->worldPosition().y, 0.5, 0.05);
    EXPECT_LT(box->get<RigidBody>()->speed(), 0.05f);
}

TEST(RigidBody, ATeleportMovesTheBodyAndKeepsItsVelocity) {
    Engine engine;
    RigidBody& body = throwBody(engine, 0, {5, 0, 0});
    runUntil(engine, 0.5);
    body.object().setWorldPosition({-300, 5000, 20});
    runUntil(engine, 0.6);
    // Five steps at 5 m/s from the new place.
    const Vec3 at = body.object().worldPosition();
    EXPECT_NEAR(at.x, -299.5f, 1e-3);
    EXPECT_FLOAT_EQ(at.z, 20.0f);
    EXPECT_FLOAT_EQ(body.linearVelocity().x, 5.0f);
}

TEST(RigidBody, AHiddenBodyStandsStillUntilShown) {
    Engine engine;
    RigidBody& body = throwBody(engine, 0, {5, 0, 0});
    body.object().hide();
    runUntil(engine, 1.0);
    // Exact equality holds because neither gravity nor the 5 m/s acts while the object is hidden.
    EXPECT_EQ(body.object().worldPosition(), (Vec3{0, 5000, 0}));
    body.object().show();
    runUntil(engine, 1.5);
    // Half a second at the kept 5 m/s gives about 2.5 m; had the velocity been lost, x would stay
    // at 0.
    EXPECT_GT(body.object().worldPosition().x, 2.0f);
}

TEST(RigidBody, EachSceneLoadStartsAFreshWorld) {
    Engine engine;
    for (int load = 0; load < 3; ++load) {
        RigidBody& body = throwBody(engine, 0, {0, 0, 0});
        // The clock may already have run on from an earlier load, so the end time is counted from
        // here. The tolerance of 0.2 m/s allows one step of gravity more or less, 0.196 m/s.
        const double start = engine.clock().seconds();
        runUntil(engine, start + 1.0);
        // Only this scene's body falls, and it falls as though alone.
        EXPECT_NEAR(body.linearVelocity().y, -9.81, 0.2) << "load " << load;
    }
}

}  // namespace
}  // namespace velorin
