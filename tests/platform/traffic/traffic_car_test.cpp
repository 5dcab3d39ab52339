/*
 * Drives simulated cars along a straight street, round a loop and through a junction, and checks
 * their speed, lane keeping and stopping places. Each test builds its scene through Street, keeps
 * pointers to the objects it placed, runs the engine by frames or by seconds, and then reads
 * positions back. The speed and bumper helpers read Street's car pointer, so a test has to set it
 * before calling them.
 */
#include "platform/traffic/traffic_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "traffic_test_town.h"

namespace velorin {
namespace {

using namespace testing;

// Metres from a car's position, taken at its middle, to either bumper.
constexpr float kHalfCar = 2.2f;

struct Street {
    Engine engine;
    Object* car = nullptr;

    // Some callbacks assign to the very Street being built. That works because the members are
    // initialised before this body runs, so the null default cannot overwrite the pointer
    // afterwards.
    explicit Street(std::function<void(Scene&)> build) {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            build(scene);
        });
    }
    float kmh() const { return car->get<CarMover>()->forwardSpeed() * 3.6f; }
    // Holds only for a car heading +z, since the half length is added along that axis.
    float front() const { return car->worldPosition().z + kHalfCar; }
};

TEST(TrafficCar, KeepsItsLaneAtItsSpeed) {
    Object* car = nullptr;
    Street street([&](Scene& scene) { car = &addTrafficCar(scene, "car", 0, 30); });
    street.car = car;
    runFor(street.engine, 12);
    EXPECT_NEAR(street.kmh(), 30, 1);
    EXPECT_NEAR(car->worldPosition().x, 0, 0.05f);
    // At a steady 30 km/h, 12 s would cover 100 m; the bound of 70 leaves room for getting up to
    // speed.
    EXPECT_GT(car->worldPosition().z, 70);
}

TEST(TrafficCar, PullsUpAtTheEndOfAnOpenLaneAndLeavesTheRoad) {
    Object* car = nullptr;
    Street street([&](Scene& scene) { car = &addTrafficCar(scene, "car", 0, 40, {0, 0, 0, 60}); });
    float furthest = 0;
    float widest = 0;
    // At most 80 quarter seconds, or 20 s, so a car that never leaves the road fails the check
    // below instead of looping forever.
    for (int quarter = 0; quarter < 80 && car->active(); ++quarter) {
        runFor(street.engine, 0.25);
        furthest = std::max(furthest, car->worldPosition().z);
        widest = std::max(widest, std::abs(car->worldPosition().x));
    }
    EXPECT_FALSE(car->active()) << "still on the road at z " << car->worldPosition().z;
    EXPECT_LE(furthest, 60);
    // These bounds apply to the car's middle, not its bumper: it must come within 2 m of the
    // lane's end at z = 60 without passing it.
    EXPECT_GT(furthest, 58);
    EXPECT_LT(widest, 0.1f) << "it kept to its lane up to its end";
}

TEST(TrafficCar, HoldsAtTheLineWhileTheLampIsLitAndGoesWhenItIsOut) {
    Object* lamp = nullptr;
    Street street([&](Scene& scene) {
        street.car = &addTrafficCar(scene, "car", 0, 40);
        lamp = &scene.create("red");
        addStopLine(scene, 60, lamp);
    });
    runFor(street.engine, 15);
    EXPECT_LT(street.kmh(), 0.1f);
    EXPECT_LE(street.front(), 60);
    EXPECT_GT(street.front(), 59);
    lamp->hide();
    runFor(street.engine, 6);
    EXPECT_GT(street.front(), 75);
}

TEST(TrafficCar, StopsDeadAtAStopLineThenGoesOn) {
    Street street([&](Scene& scene) {
        street.car = &addTrafficCar(scene, "car", 0, 30);
        setField(*addStopLine(scene, 40, nullptr).get<StopLine>(), "mustStop", true);
    });
    // Starts above any speed expected here, so the first sample replaces it.
    float slowest = 100;
    while (street.front() < 45 && street.engine.clock().seconds() < 30) {
        street.engine.runFrame();
        // Sampling starts 5 m before the line, which keeps the car's start at z = 0 (front at 2.2)
        // from counting as the stop.
        if (street.front() > 35) slowest = std::min(slowest, street.kmh());
    }
    EXPECT_EQ(slowest, 0);
    EXPECT_GE(street.front(), 45);
}

TEST(TrafficCar, WaitsWhileTheCrossingIsOpenOrSomeoneIsOnIt) {
    Crossing* crossing = nullptr;
    Object* walker = nullptr;
    Street street([&](Scene& scene) {
        street.car = &addTrafficCar(scene, "car", 0, 30);
        crossing = &addCrossing(scene, 50);
        walker = &addWalker(scene, "walker", {-8, 50, 8, 50});
    });
    // Open for 3 s, far less than the 12.3 s the walk takes, so at the 10 s check it is the walker
    // alone that holds the car.
    crossing->letCross(3);
    runFor(street.engine, 10);
    // The walker is still on the strip, 16 m at 1.3 m/s: the car waits short of it.
    EXPECT_TRUE(walker->get<Pedestrian>()->crossing());
    EXPECT_LT(street.kmh(), 0.1f);
    EXPECT_LT(street.front(), 48.5f);
    runFor(street.engine, 14);
    EXPECT_FALSE(walker->get<Pedestrian>()->crossing());
    EXPECT_GT(street.front(), 55);
}

TEST(TrafficCar, KeepsItsGapBehindTheCarAheadAndStopsForThePlayer) {
    Object* follower = nullptr;
    Object* player = nullptr;
    Street street([&](Scene& scene) {
        street.car = &addTrafficCar(scene, "leader", 20, 30);
        follower = &addTrafficCar(scene, "follower", 0, 40);
        player = &scene.create("player");
        player->setWorldPosition({0.5f, 0.7f, 90});
        // Only the leader is told of the player; the follower has to stop because of the leader.
        setField(*street.car->get<TrafficCar>(), "yieldTo", std::vector<ObjectRef>{ObjectRef(player)});
    });
    runFor(street.engine, 25);
    const float leaderZ = street.car->worldPosition().z;
    const float followerZ = follower->worldPosition().z;
    EXPECT_LT(street.kmh(), 0.1f);
    // Front bumper to the player's back, and the follower behind the leader, each about the gap.
    EXPECT_NEAR(90 - leaderZ - 2 * kHalfCar, 3.3f, 0.5f);
    EXPECT_NEAR(leaderZ - followerZ - 2 * kHalfCar, 3.3f, 0.5f);
}

// A 60 m × 40 m block with corners of 10 m radius, as x, z pairs, from (0, 50) round to (0, 10).
std::vector<float> roundedBlock() {
    constexpr float kRadius = 10;
    const struct {
        float x, z, startDegrees;
    } corners[] = {{-10, 50, 0}, {-30, 50, 90}, {-30, 10, 180}, {-10, 10, 270}};
    std::vector<float> path;
    for (const auto& corner : corners)
        for (int step = 0; step <= 6; ++step) {
            const float a = (corner.startDegrees + 15.0f * step) * 3.14159265f / 180;
            path.push_back(corner.x + kRadius * std::cos(a));
            path.push_back(corner.z + kRadius * std::sin(a));
        }
    return path;
}

TEST(TrafficCar, FollowsTheBendsOfALoop) {
    Object* car = nullptr;
    Street street([&](Scene& scene) {
        // The path's first x is 0, so z = 20 puts the car on the closing straight, already heading
        // +z.
        car = &addTrafficCar(scene, "car", 20, 40, roundedBlock());
        setField(*car->get<TrafficCar>(), "loop", true);
    });
    street.car = car;
    const TrafficCar& driver = *car->get<TrafficCar>();
    float widest = 0;
    float travelled = 0;
    float last = 0;
    while (street.engine.clock().seconds() < 60) {
        street.engine.runFrame();
        const Vec3 at = car->worldPosition();
        // Compares the car with the lane point at its own progress, so cutting a corner and
        // running wide both count.
        const GroundPoint lane = driver.lane().pointAt(driver.along());
        widest = std::max(widest, std::hypot(at.x - lane.x, at.z - lane.z));
        travelled += driver.lane().ahead(last, driver.along());
        last = driver.along();
    }
    // Round the block more than twice, never more than a metre off its lane on the corners.
    EXPECT_GT(travelled, 2 * driver.lane().length());
    EXPECT_LT(widest, 1.0f);
}

TEST(TrafficCar, GivesWayUntilTheJunctionIsClear) {
    Object* north = nullptr;
    Object* east = nullptr;
    Junction* junction = nullptr;
    Street street([&](Scene& scene) {
        Object& middle = scene.create("junction");
        middle.setWorldPosition({0, 0, 60});
        junction = &middle.add<Junction>();
        setField(*junction, "radius", 7.0f);
        north = &addTrafficCar(scene, "north", 0, 30);
        east = &addTrafficCar(scene, "east", 0, 30, {-60, 60, 60, 60});
        // The helper placed this car at (-60, 0) facing +z, so it is moved onto its own lane and
        // turned to face +x.
        east->setWorldPosition({-45, 0.7f, 60});
        east->setWorldRotation(axisAngle({0, 1, 0}, 90));
        // Each line lies 7 m before the middle, at the junction's radius, and both name the same
        // junction. East has 38 m to its line and north 53 m, at equal speeds.
        for (auto [x, z, yaw] : {std::tuple{0.0f, 53.0f, 0.0f}, std::tuple{-7.0f, 60.0f, 90.0f}}) {
            Object& line = addStopLine(scene, z, nullptr);
            line.setWorldPosition({x, 0, z});
            line.setWorldRotation(axisAngle({0, 1, 0}, yaw));
            setField(*line.get<StopLine>(), "junction", ObjectRef(&middle));
        }
    });
    street.car = north;
    bool bothInside = false;
    while (street.engine.clock().seconds() < 30) {
        street.engine.runFrame();
        bothInside = bothInside || (junction->covers(north->worldPosition()) &&
                                    junction->covers(east->worldPosition()));
    }
    EXPECT_FALSE(bothInside);
    // Both cars must also get through, so a pair that waited for each other forever would fail.
    EXPECT_GT(north->worldPosition().z, 80);
    EXPECT_GT(east->worldPosition().x, 20);
}

}  // namespace
}  // namespace velorin
