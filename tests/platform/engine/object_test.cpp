/*
 * Exercises scene objects through a real Engine: lookup by path, visibility, weak references and
 * world transforms. The fixture loads one small tree before each test, with the roots HUD, levels
 * and Car1. Tests that destroy something call runFrame before expecting it gone, since removal
 * waits for the end of the frame. Some tests build further engines or scenes to show that an
 * ObjectRef resolves only to the very object it was made from.
 */
#include "platform/engine/object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "probe.h"

namespace velorin {
namespace {

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder ignores the scene name, so whatever name is loaded through it yields the
        // same tree.
        testing::freshEngine(engine, [](std::string_view, Scene& scene) {
            Object& hud = scene.create("HUD");
            scene.create("pausepnl", &hud);
            Object& levels = scene.create("levels");
            // Each child is named after its index, so "levels/2" and child(2) mean the same
            // object.
            for (int i = 0; i < 3; ++i) scene.create(std::to_string(i), &levels);
            scene.create("Car1");
        });
        ASSERT_TRUE(engine.loadSceneNow("test").ok());
    }
    // Asks the engine afresh on each call, so after another load it gives the new scene, not the
    // old one.
    Scene& scene() { return *engine.scene(); }
    Engine engine;
};

TEST_F(ObjectTest, FindsObjectsByPathAndChildIndex) {
    struct Case {
        const char* path;
        const char* expectedName;
    };
    const Case cases[] = {
        {"HUD", "HUD"}, {"HUD/pausepnl", "pausepnl"}, {"levels/2", "2"},
        {"levels/3", nullptr}, {"HUD/missing", nullptr}, {"nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Object* found = scene().find(c.path);
        // A null expectedName marks a path that must find nothing, the empty path included.
        if (c.expectedName) {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->name(), c.expectedName);
            EXPECT_EQ(found->path(), c.path);
        } else {
            EXPECT_EQ(found, nullptr) << c.path;
        }
    }
    Object* levels = scene().find("levels");
    EXPECT_EQ(levels->child(1)->name(), "1");
    EXPECT_EQ(levels->child(3), nullptr);
}

TEST_F(ObjectTest, ActiveFollowsEveryAncestor) {
    Object* hud = scene().find("HUD");
    Object* panel = scene().find("HUD/pausepnl");
    EXPECT_TRUE(panel->active());
    hud->hide();
    // shown() is the object's own flag and stays true under a hidden parent; active() also needs
    // every ancestor shown.
    EXPECT_TRUE(panel->shown());
    EXPECT_FALSE(panel->active());
    panel->hide();
    hud->show();
    // Showing the parent again does not undo the child's own hide().
    EXPECT_FALSE(panel->active());
    panel->show();
    EXPECT_TRUE(panel->active());
}

TEST_F(ObjectTest, WeakReferenceReadsAbsentOnceObjectIsGone) {
    Object* car = scene().find("Car1");
    const ObjectRef ref(car);
    const ObjectRef never;
    EXPECT_EQ(never.get(), nullptr);
    car->destroy();
    // Destruction takes effect at the end of the frame.
    EXPECT_EQ(ref.get(), car);
    // The object turns inactive at once, though it can still be reached. This must be read before
    // runFrame, after which the raw pointer no longer points to a live object.
    EXPECT_FALSE(car->active());
    engine.runFrame();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(scene().find("Car1"), nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    Object& reborn = scene().create("Car1");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ObjectRef(&reborn).get(), &reborn);
}

TEST_F(ObjectTest, DestroyingAParentTakesItsSubtree) {
    // The reference is to a child, which is never destroyed directly; it may only go because its
    // parent does.
    const ObjectRef child(scene().find("levels/1"));
    scene().find("levels")->destroy();
    engine.runFrame();
    EXPECT_EQ(child.get(), nullptr);
    // HUD and Car1 remain of the three roots.
    EXPECT_EQ(scene().roots().size(), 2u);
}

TEST_F(ObjectTest, ReferencesFromAnEndedSceneReadAbsent) {
    const ObjectRef hud(scene().find("HUD"));
    ASSERT_TRUE(engine.loadSceneNow("other").ok());
    EXPECT_EQ(hud.get(), nullptr);
}

// Each engine is a world of its own: a second engine (a checker building scenes beside the
// game) takes the same slots for its objects, and no reference crosses from one to the other.
TEST_F(ObjectTest, ReferencesNeverCrossFromOneEngineToAnother) {
    const ObjectRef car(scene().find("Car1"));
    ObjectRef other;
    {
        Engine second;
        Scene beside(second, "beside");
        Object& made = beside.create("Car1");
        // Assigned to a variable outside the block so that the reference survives both the scene
        // and its engine.
        other = ObjectRef(&made);
        EXPECT_EQ(other.get(), &made);
        EXPECT_NE(other, car);
        EXPECT_EQ(car.get(), scene().find("Car1"));
    }
    EXPECT_EQ(other.get(), nullptr) << "an id outlives its engine as absent";
    Engine next;  // takes the world slot of the engine just gone
    Scene again(next, "again");
    // Fills the new world with a like-named object, so a stale reference would have something
    // wrong to find.
    again.create("Car1");
    EXPECT_EQ(other.get(), nullptr);
    EXPECT_EQ(car.get(), scene().find("Car1"));
}

TEST_F(ObjectTest, WorldTransformRoundTripsThroughAParent) {
    Object* levels = scene().find("levels");
    levels->setLocalPosition({10, 0, 5});
    levels->setLocalRotation(axisAngle({0, 1, 0}, 90));
    Object* entry = levels->child(0);
    // The world offset from the parent is (2, 1, 0). Since the parent is turned a quarter about y,
    // the setter has to turn that offset back before storing it as a local position.
    entry->setWorldPosition({12, 1, 5});
    entry->setWorldRotation(axisAngle({0, 1, 0}, 180));
    const Vec3 p = entry->worldPosition();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    const Quat q = entry->worldRotation();
    const Quat expected = axisAngle({0, 1, 0}, 180);
    // q and -q are the same rotation, hence the absolute value of the dot product. The x and z
    // terms are left out because they are zero for a turn about y.
    EXPECT_NEAR(std::abs(q.w * expected.w + q.y * expected.y), 1.0, 1e-4);

    Object* car = scene().find("Car1");
    car->setWorldPosition(entry->worldPosition());
    car->setWorldRotation(entry->worldRotation());
    // Car1 is a root, so its local position equals its world position.
    EXPECT_NEAR(car->localPosition().x, 12, 1e-4);
}

// Links a metre apart, each turned a quarter from the one above: every fourth link is back
// where the chain began, facing the way it began, however deep it lies.
TEST_F(ObjectTest, ADeepObjectStandsWhereEveryLinkAboveItTakesIt) {
    Object* link = nullptr;
    for (int depth = 1; depth <= 40; ++depth) {
        // The first pass has a null parent and makes a root; each later link hangs below the one
        // before.
        link = &scene().create("link", link);
        link->setLocalPosition({1, 0, 0});
        link->setLocalRotation(axisAngle({0, 1, 0}, 90));
        const WorldPose pose = link->worldPose();
        // Compared exactly, not within a tolerance: the combined pose must agree with the separate
        // getters to the last bit.
        EXPECT_EQ(pose.position, link->worldPosition()) << depth;
        EXPECT_EQ(pose.rotation, link->worldRotation()) << depth;
        if (depth % 4 != 0) continue;
        // The four steps trace a square: out along x, sideways along z, back along x, back along
        // z. The turns add up to 360 degrees, which may leave w at -1 as well as 1.
        EXPECT_NEAR(length(pose.position), 0, 1e-4) << depth;
        EXPECT_NEAR(std::abs(pose.rotation.w), 1, 1e-4) << depth;
    }
    Object& tip = scene().create("tip", link);
    tip.setWorldPosition({3, 2, 1});
    EXPECT_NEAR(length(tip.worldPosition() - Vec3{3, 2, 1}), 0, 1e-4);
    // Forty links are ten full rounds, so the last link's frame coincides with the world and local
    // equals world, up to the rounding gathered along the chain.
    EXPECT_NEAR(length(tip.localPosition() - Vec3{3, 2, 1}), 0, 1e-3);
}

}  // namespace
}  // namespace velorin
