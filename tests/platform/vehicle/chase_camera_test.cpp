/*
 * Checks where the chase camera stands and looks after the engine runs frames. The tests move,
 * turn or hide the targets, and the next frame brings the camera to its new place. With no
 * smoothing that place is reached in one frame, so positions can be compared directly; with
 * smoothing the distance left is worked out. Other tests cover the events for view changes and a
 * missing target.
 */
#include "platform/vehicle/chase_camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"

namespace velorin {
namespace {

using testing::loadTestScene;
using testing::runUntil;
using testing::setField;
using testing::setFrameRate;

// An unturned car at (10, 0, 20) and a camera told to follow it. The pointers refer to objects in
// the engine's scene, so they depend on that scene staying loaded.
struct Shot {
    Engine engine;
    Object* target = nullptr;
    ChaseCamera* camera = nullptr;

    explicit Shot(int fps = 60, float smoothing = 0) {
        setFrameRate(engine, fps);
        loadTestScene(engine, [&](Scene& scene) {
            target = &scene.create("car");
            target->setWorldPosition({10, 0, 20});
            Object& holder = scene.create("vhpcam");
            camera = &holder.add<ChaseCamera>();
            setField(*camera, "target", ObjectRef(target));
            setField(*camera, "smoothing", smoothing);
        });
    }
    Vec3 at() const { return camera->object().worldPosition(); }
};

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ChaseCamera, SitsBehindAndAboveItsTargetLookingAtIt) {
    // The offsets are 8 m behind and 2.5 m above, turned with the car. At yaw 90 the car faces +x,
    // so behind is -x and the camera stands at (2, 2.5, 20).
    const struct {
        float yaw;
        Vec3 offset;
    } cases[] = {{0, {0, 2.5f, -8}}, {90, {-8, 2.5f, 0}}, {180, {0, 2.5f, 8}}};
    for (const auto& c : cases) {
        Shot shot;
        shot.target->setWorldRotation(axisAngle({0, 1, 0}, c.yaw));
        shot.engine.runFrame();
        expectNear(shot.at(), Vec3{10, 0, 20} + c.offset, 1e-4f);
        const Vec3 looking = rotate(shot.camera->object().worldRotation(), {0, 0, 1});
        const Vec3 toTarget = Vec3{10, 0, 20} - shot.at();
        // Both vectors have length one, so a dot product of 1 means the camera looks straight at
        // the target.
        EXPECT_NEAR(dot(looking, toTarget * (1 / length(toTarget))), 1.0f, 1e-4f) << c.yaw;
    }
}

TEST(ChaseCamera, InTheDriversSeatItMovesWithTheCarAndLooksAlongItThenEasesNoWayBack) {
    // Smoothing is on here, so arriving in one frame shows that the seat view and the switch back
    // skip the easing.
    Shot shot(60, 5);
    shot.target->setWorldRotation(axisAngle({0, 1, 0}, 90));
    shot.camera->setDriverSeat(true);
    shot.engine.runFrame();
    // Facing +x, the car's own +x (its left, where the driver sits) is the world's -z.
    const ChaseCamera& camera = *shot.camera;
    // At yaw 90 a seat offset (x, y, z) becomes (z, y, -x) in the world, which gives the sums
    // below.
    const Vec3 seat = ChaseCamera::kSeatEye;
    expectNear(shot.at(), Vec3{10 + seat.z, seat.y, 20 - seat.x}, 1e-4f);
    expectNear(rotate(camera.object().worldRotation(), {0, 0, 1}), {1, 0, 0}, 1e-4f);
    shot.target->setWorldPosition({30, 0, 20});
    shot.engine.runFrame();
    expectNear(shot.at(), Vec3{30 + seat.z, seat.y, 20 - seat.x}, 1e-4f);  // no easing in the seat

    shot.camera->setDriverSeat(false);
    shot.engine.runFrame();
    expectNear(shot.at(), Vec3{30 - 8, 2.5f, 20}, 1e-4f);  // back behind at once
}

TEST(ChaseCamera, SmoothingIsTheSameAtEveryFrameRate) {
    std::vector<Vec3> reached;
    for (int fps : {30, 60, 144}) {
        Shot shot(fps, 3);
        // The first frame sets the camera behind the car at z = 12 before the target jumps 20 m.
        // That frame is why the end time below adds 1 / fps: the easing gets half a second at each
        // rate.
        shot.engine.runFrame();
        shot.target->setWorldPosition({10, 0, 40});
        runUntil(shot.engine, 0.5 + 1.0 / fps);
        reached.push_back(shot.at());
    }
    // Half a second of easing leaves exp(-1.5) of the 20 m still to go.
    const float left = 20 * std::exp(-1.5f);
    // The camera's goal is z = 32 and about 4.46 m remain, so z should be near 27.54.
    for (const Vec3& at : reached) EXPECT_NEAR(at.z, 40 - 8 - left, 0.05f);
    expectNear(reached[0], reached[2], 1e-3f);
}

class CameraLog : public EventSink {
public:
    void record(std::string_view event, std::span<const EventField> fields) override {
        // Height is field 0 and distance field 1, both held as double; std::get throws if the type
        // differs.
        if (event == "camera")
            values.push_back({std::get<double>(fields[0].value), std::get<double>(fields[1].value)});
    }
    std::vector<std::pair<double, double>> values;
};

TEST(ChaseCamera, EachChangeOfHeightOrDistanceIsRecorded) {
    Shot shot;
    CameraLog log;
    shot.engine.setEventSink(&log);
    shot.camera->setView(2.5f, 8);           // unchanged
    shot.camera->setView(3, 8);              // 3, 8
    shot.camera->setView(3, 6);              // 3, 6
    shot.camera->setView(3, 6);              // unchanged
    shot.camera->setView(2.5f, 8);           // 2.5, 8
    // A NaN in either argument drops the whole call: the 3 on the next line must not become the
    // height.
    shot.camera->setView(std::nanf(""), 8);  // ignored
    shot.camera->setView(3, std::nanf(""));  // ignored
    EXPECT_EQ(shot.camera->height(), 2.5f);
    EXPECT_EQ(shot.camera->distance(), 8.0f);
    using P = std::pair<double, double>;
    EXPECT_THAT(log.values, ::testing::ElementsAre(P{3, 8}, P{3, 6}, P{2.5, 8}));
    shot.engine.runFrame();
    expectNear(shot.at(), {10, 2.5f, 12}, 1e-4f);
}

TEST(ChaseCamera, AnEmptyTargetIsReportedOnceAndTheCameraStays) {
    Engine engine;
    ChaseCamera* camera = nullptr;
    loadTestScene(engine, [&](Scene& scene) {
        camera = &scene.create("vhpcam").add<ChaseCamera>();
    });
    // Two frames, so a report made on every frame would be counted twice.
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(camera->object().worldPosition(), Vec3{});
    ASSERT_THAT(engine.authoringErrors(), ::testing::SizeIs(1));
    EXPECT_THAT(engine.authoringErrors()[0], ::testing::HasSubstr("target"));
}

// A lesson shows one of its four cars; the camera must follow that one, not a hidden slot.
TEST(ChaseCamera, FollowsTheFirstShownOfItsTargets) {
    Shot shot;
    Object* slots[3] = {};
    // The fallback car is hidden too, yet the last case expects the camera behind it at z = 20 - 8
    // = 12.
    shot.engine.scene()->find("car")->hide();
    for (int k = 0; k < 3; ++k) {
        slots[k] = &shot.engine.scene()->create("slot" + std::to_string(k));
        slots[k]->setWorldPosition({100.0f * static_cast<float>(k + 1), 0, 0});
        slots[k]->hide();
    }
    setField(*shot.camera, "targets",
             std::vector<ObjectRef>{ObjectRef(slots[0]), ObjectRef(slots[1]), ObjectRef(slots[2])});
    const struct {
        int shown;
        Vec3 expected;
    } cases[] = {{2, {300, 2.5f, -8}}, {1, {200, 2.5f, -8}}, {-1, {10, 2.5f, 12}}};
    for (const auto& c : cases) {
        for (Object* slot : slots) slot->hide();
        if (c.shown >= 0) slots[c.shown]->show();
        shot.engine.runFrame();
        // With every target hidden it keeps to its fallback `target`.
        expectNear(shot.at(), c.expected, 1e-4f);
    }
}

// A level camera that follows only its mode's car stays where it was placed in other lessons.
TEST(ChaseCamera, WithOnlyAListItStaysPutWhileNoneOfItIsShown) {
    Engine engine;
    ChaseCamera* camera = nullptr;
    Object* car = nullptr;
    loadTestScene(engine, [&](Scene& scene) {
        car = &scene.create("car");
        car->setWorldPosition({50, 0, 50});
        car->hide();
        Object& holder = scene.create("levlcam");
        holder.setWorldPosition({0, 24, -128});
        camera = &holder.add<ChaseCamera>();
        // `target` is left unset. With a list present that is no authoring error, and the camera
        // keeps its place until the car is shown.
        setField(*camera, "targets", std::vector<ObjectRef>{ObjectRef(car)});
        setField(*camera, "smoothing", 0.0f);
    });
    engine.runFrame();
    EXPECT_EQ(camera->object().worldPosition(), (Vec3{0, 24, -128}));
    car->show();
    engine.runFrame();
    expectNear(camera->object().worldPosition(), {50, 2.5f, 42}, 1e-4f);
    EXPECT_TRUE(engine.authoringErrors().empty());
}

}  // namespace
}  // namespace velorin
