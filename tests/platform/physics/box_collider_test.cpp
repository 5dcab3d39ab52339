#include "platform/physics/box_collider.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/physics/rigid_body.h"

namespace velorin {
namespace {

using testing::loadTestScene;
using testing::runFor;
using testing::setBoxSize;

// A box dropped from 3 m over `at`.
Object& drop(Scene& scene, std::string name, Vec3 at) {
    Object& box = scene.create(std::move(name));
    box.setWorldPosition(at + Vec3{0, 3, 0});
    setBoxSize(box.add<RigidBody>(), {1, 1, 1});
    return box;
}

// A collider stands where its object is now, however it got there: moved itself, or carried
// by an object above it, by a move or a turn, shown or hidden at the time. A box dropped on
// its new place lands on it, and one dropped on its old place falls through.
TEST(BoxCollider, ABoxLandsWhereTheObjectsAboveTheColliderHaveTakenIt) {
    const struct {
        const char* moved;
        bool turned;
        bool hiddenWhileMoved;
    } cases[] = {{"base/arm/floor", false, false}, {"base/arm", false, false},
                 {"base", false, false},           {"base", true, false},
                 {"base/arm", false, true},        {"base", true, true}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.moved) + (c.turned ? " turned" : " moved") +
                                 (c.hiddenWhileMoved ? " while hidden" : "");
        Engine engine;
        Object* floor = nullptr;
        loadTestScene(engine, [&](Scene& scene) {
            Object& base = scene.create("base");
            Object& arm = scene.create("arm", &base);
            floor = &scene.create("floor", &arm);
            floor->setLocalPosition({300, -0.5f, 0});
            setBoxSize(floor->add<BoxCollider>(), {10, 1, 10});
        });
        runFor(engine, 0.2);
        if (c.hiddenWhileMoved) floor->hide();
        Object& moved = *engine.scene()->find(c.moved);
        if (c.turned)
            moved.setWorldRotation(axisAngle({0, 1, 0}, 180));
        else
            moved.setWorldPosition(moved.worldPosition() + Vec3{-600, 0, 0});
        runFor(engine, 0.2);
        floor->show();
        Object& onNew = drop(*engine.scene(), "onNew", {-300, 0, 0});
        Object& onOld = drop(*engine.scene(), "onOld", {300, 0, 0});
        runFor(engine, 2.0);
        EXPECT_NEAR(onNew.worldPosition().y, 0.5f, 0.05f) << name;
        EXPECT_LT(onOld.worldPosition().y, -5.0f) << name;
    }
}

}  // namespace
}  // namespace velorin
