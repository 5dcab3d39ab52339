#include "platform/traffic/pedestrian.h"

#include <gtest/gtest.h>

#include <cmath>

#include "traffic_test_town.h"

namespace velorin {
namespace {

using namespace testing;

struct Pavement {
    Engine engine;
    Object* walker = nullptr;
    Crossing* crossing = nullptr;

    // A walk along the pavement at x = -6, across the street at z = 50 and on up the far side.
    Pavement() {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            crossing = &addCrossing(scene, 50);
            walker = &addWalker(scene, "walker", {-6, 30, -6, 50, 6, 50, 6, 80});
        });
    }
    Pedestrian& pedestrian() const { return *walker->get<Pedestrian>(); }
    float legAngle() const {
        const Quat leg = walker->findChild("legL")->localRotation();
        return 2 * std::asin(std::clamp(leg.x, -1.0f, 1.0f)) * 180 / 3.14159265f;
    }
};

TEST(Pedestrian, WalksThePavementSwingingItsLegsAndWaitsAtAClosedCrossing) {
    Pavement pavement;
    float widestSwing = 0;
    while (pavement.engine.clock().seconds() < 10) {
        pavement.engine.runFrame();
        widestSwing = std::max(widestSwing, std::abs(pavement.legAngle()));
    }
    // 1.3 m/s for 10 s would be 13 m: the kerb is 20 m off, so it is still on the pavement.
    EXPECT_NEAR(pavement.walker->worldPosition().z, 43, 0.2f);
    EXPECT_NEAR(widestSwing, 30, 1);
    runFor(pavement.engine, 10);
    // At the kerb, facing the street, it waits.
    EXPECT_NEAR(pavement.walker->worldPosition().z, 50, 0.1f);
    EXPECT_NEAR(pavement.walker->worldPosition().x, -6, 0.1f);
    EXPECT_FALSE(pavement.pedestrian().crossing());
}

TEST(Pedestrian, CrossesWhenLetAcrossAndFinishesEvenIfTheCrossingCloses) {
    Pavement pavement;
    runFor(pavement.engine, 17);
    pavement.crossing->letCross(1);
    EXPECT_TRUE(pavement.crossing->busy());
    runFor(pavement.engine, 3);
    EXPECT_TRUE(pavement.pedestrian().crossing());
    EXPECT_FALSE(pavement.crossing->isOpen());
    // Still on it: traffic keeps waiting.
    EXPECT_TRUE(pavement.crossing->busy());
    runFor(pavement.engine, 10);
    EXPECT_FALSE(pavement.crossing->busy());
    EXPECT_NEAR(pavement.walker->worldPosition().x, 6, 0.1f);
    EXPECT_GT(pavement.walker->worldPosition().z, 54);
}

TEST(Pedestrian, WaitsAtTheKerbForACarTooCloseToStopBeforeTheCrossing) {
    Engine engine;
    Object* walker = nullptr;
    Object* car = nullptr;
    Crossing* crossing = nullptr;
    loadTestScene(engine, [&](Scene& scene) {
        addGround(scene);
        crossing = &addCrossing(scene, 50);
        walker = &addWalker(scene, "walker", {-6, 30, -6, 50, 6, 50, 6, 80});
        car = &addTrafficCar(scene, "car", -150);
    });
    const Pedestrian& pedestrian = *walker->get<Pedestrian>();
    runFor(engine, 17);
    ASSERT_LT(car->worldPosition().z, 30) << "the car came too early";
    // The crossing opens with the car a few metres off at 30 km/h: too close to stop in comfort.
    while (car->worldPosition().z < 40) engine.runFrame();
    crossing->letCross(10);
    runFor(engine, 0.2);
    EXPECT_FALSE(pedestrian.crossing());
    EXPECT_NEAR(walker->worldPosition().x, -6, 0.1f);
    // Whatever the car does then, the walker is never on the crossing with the car on it.
    bool together = false;
    while (engine.clock().seconds() < 40) {
        engine.runFrame();
        together = together || (pedestrian.crossing() && crossing->covers(car->worldPosition(), 2.2f));
    }
    EXPECT_FALSE(together);
    EXPECT_NEAR(walker->worldPosition().x, 6, 0.1f);
}

TEST(Pedestrian, AKnockedWalkerStandsStill) {
    Pavement pavement;
    BoxTrigger& body = pavement.walker->add<BoxTrigger>();
    runFor(pavement.engine, 3);
    body.setEnabled(false);
    runFor(pavement.engine, 0.1);
    const Vec3 where = pavement.walker->worldPosition();
    runFor(pavement.engine, 5);
    EXPECT_TRUE(pavement.pedestrian().knocked());
    EXPECT_FLOAT_EQ(pavement.walker->worldPosition().z, where.z);
}

}  // namespace
}  // namespace velorin
