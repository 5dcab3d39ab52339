// A car that runs into a walker: the walker's body is a rule marker tagged "hit", so the rule
// checks count it as one hit however long the car stays on it, and the walker stands still.

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/box_collider.h"
#include "platform/physics/box_trigger.h"
#include "platform/traffic/pedestrian.h"
#include "platform/ui/label.h"
#include "platform/vehicle/driving_input.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

class PedestrianHit : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        velorin::Object& ground = scene().create("ground");
        ground.setWorldPosition({0, -0.5f, 0});
        // The scene is live: a box takes its size when it is attached.
        auto floor = std::make_unique<velorin::BoxCollider>();
        setField(*floor, "sizeX", 400.0f);
        setField(*floor, "sizeZ", 400.0f);
        ground.attach(std::move(floor));
        // The walker crosses the car's road 20 m ahead, at a walk, from its left.
        walker = &scene().create("walker", scene().find("Route"));
        walker->setTag("hit");
        walker->setWorldPosition({3, 0.9f, 20});
        auto body = std::make_unique<velorin::BoxTrigger>();
        setField(*body, "sizeX", 0.6f);
        setField(*body, "sizeY", 1.8f);
        walker->attach(std::move(body));
        walker->add<velorin::Shape>();
        velorin::Pedestrian& pedestrian = walker->add<velorin::Pedestrian>();
        setField(pedestrian, "path", std::vector<float>{3, 20, -3, 20});
        setField(pedestrian, "loop", false);
        setField(pedestrian, "speed", 0.6f);
        velorin::Object& car = find("Lesson/car/1");
        car.setWorldPosition({0, 0.8f, 0});
        velorin::RigidBody& chassis = *car.get<velorin::RigidBody>();
        chassis.setMass(1200);
        chassis.setSize({1.8f, 1, 4.2f});
        chassis.setEnabled(true);
        car.get<velorin::VehicleController>()->setEnabled(true);
    }
    std::string hitsLeft() { return find("Rules/remainingHitText").get<velorin::Label>()->text(); }

    velorin::Object* walker = nullptr;
};

TEST_F(PedestrianHit, ACarThatRunsIntoAWalkerCountsOneHit) {
    velorin::DrivingInput& input = engine.service<velorin::DrivingInput>();
    setSpeed(1, 25);
    runFor(4);
    // Through the walker and on: one hit, and the walker in its hit colour, standing still.
    EXPECT_EQ(hitsLeft(), "5");
    EXPECT_EQ(walker->get<velorin::Shape>()->material(), "dented");
    EXPECT_TRUE(walker->get<velorin::Pedestrian>()->knocked());
    const velorin::Vec3 stood = walker->worldPosition();
    // Backing into it again and stopping on it counts nothing more.
    input.setBrake(1);
    runFor(6);
    input.setBrake(0);
    input.setHandBrake(true);
    runFor(2);
    EXPECT_EQ(hitsLeft(), "5");
    EXPECT_FLOAT_EQ(walker->worldPosition().x, stood.x);
    EXPECT_TRUE(rulesErrors().empty());
}

}  // namespace
}  // namespace rules_test
