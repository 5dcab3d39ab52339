#include "platform/physics/box_trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/physics/rigid_body.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::loadTestScene;
using testing::runUntil;
using testing::setBoxSize;
using testing::setField;

/// Notes every trigger its body enters, with the game time, and can switch the trigger off.
class EntryLog : public BehaviourClass<EntryLog> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info = ClassBuilder<EntryLog>("entrylog").build();
        return info;
    }
    std::vector<std::string> entered;
    bool disarm = false;

protected:
    void onTriggerEntered(Object& other) override {
        entered.push_back(other.name());
        if (disarm) other.get<BoxTrigger>()->setEnabled(false);
    }
};

// A body in the air at `start`, moving at `velocity`, with no gravity worth counting over the
// tall triggers below.
struct Flight {
    Engine engine;
    Object* body = nullptr;
    EntryLog* log = nullptr;

    Object& addTrigger(Scene& scene, std::string name, Vec3 at, Vec3 size) {
        Object& trigger = scene.create(std::move(name));
        trigger.setWorldPosition(at);
        setBoxSize(trigger.add<BoxTrigger>(), size);
        return trigger;
    }
    void launch(Scene& scene, Vec3 start, Vec3 size = {1.8f, 1.2f, 4.2f}) {
        body = &scene.create("car");
        body->setWorldPosition(start);
        setBoxSize(body->add<RigidBody>(), size);
        log = &body->add<EntryLog>();
    }
    void fly(Vec3 velocity) { body->get<RigidBody>()->setLinearVelocity(velocity); }
};

// 1 m deep along z, wide and tall enough that nothing passes beside it.
constexpr Vec3 kTall{400, 400, 1};

TEST(BoxTrigger, ReportsEachEntryOnceAndAgainAfterLeaving) {
    Flight f;
    loadTestScene(f.engine, [&](Scene& scene) {
        f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10});
        f.launch(scene, {0, 100, 0});
    });
    runUntil(f.engine, 0.5);
    EXPECT_THAT(f.log->entered, ElementsAre("gate"));
    f.body->setWorldPosition({0, 100, 50});
    runUntil(f.engine, 1.0);
    EXPECT_THAT(f.log->entered, ElementsAre("gate"));
    f.body->setWorldPosition({0, 100, 0});
    runUntil(f.engine, 1.5);
    EXPECT_THAT(f.log->entered, ElementsAre("gate", "gate"));
}

TEST(BoxTrigger, BothBehavioursHearOfTheEntryInsideThePhysicsStep) {
    Flight f;
    EntryLog* gateLog = nullptr;
    loadTestScene(f.engine, [&](Scene& scene) {
        gateLog = &f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10}).add<EntryLog>();
        f.launch(scene, {0, 100, 0});
    });
    // The first step falls due 0.02 s in, inside the second frame at 60 fps.
    f.engine.runFrame();
    EXPECT_THAT(f.log->entered, IsEmpty());
    f.engine.runFrame();
    EXPECT_THAT(f.log->entered, ElementsAre("gate"));
    EXPECT_THAT(gateLog->entered, ElementsAre("car"));
}

TEST(BoxTrigger, EntriesOfOneStepComeInTriggerCreationOrder) {
    Flight f;
    loadTestScene(f.engine, [&](Scene& scene) {
        f.addTrigger(scene, "zeta", {0, 100, 0}, {10, 10, 10});
        f.addTrigger(scene, "alpha", {0, 100, 0}, {10, 10, 10});
        f.addTrigger(scene, "mid", {0, 100, 0}, {10, 10, 10});
        f.launch(scene, {0, 100, 0});
    });
    runUntil(f.engine, 0.1);
    EXPECT_THAT(f.log->entered, ElementsAre("zeta", "alpha", "mid"));
}

TEST(BoxTrigger, NoBodyCrossesAOneMetreTriggerUnseen) {
    // A body 20 cm deep: from 216 km/h on it moves further per step than body and trigger
    // are deep together, so only the sweep between steps can see it.
    const float speedsKmh[] = {10, 30, 60, 120, 180, 300, 600, 1200};
    for (float kmh : speedsKmh) {
        Flight f;
        loadTestScene(f.engine, [&](Scene& scene) {
            f.addTrigger(scene, "line", {0, 100, 11.6f}, kTall);
            f.launch(scene, {0, 100, 0}, {0.2f, 0.2f, 0.2f});
        });
        f.fly({0, 0, kmh / 3.6f});
        runUntil(f.engine, 14 / (kmh / 3.6f) + 0.1);
        EXPECT_THAT(f.log->entered, ElementsAre("line")) << kmh << " km/h";
        EXPECT_GT(f.body->worldPosition().z, 12.2f) << kmh << " km/h";
    }
}

TEST(BoxTrigger, ATurnedTriggerIsCrossedAlongItsOwnAxes) {
    Flight f;
    loadTestScene(f.engine, [&](Scene& scene) {
        // 1 m deep along x once turned a quarter about y, 400 m wide along z.
        f.addTrigger(scene, "line", {30, 100, 0}, {400, 400, 1})
            .setWorldRotation(axisAngle({0, 1, 0}, 90));
        f.launch(scene, {0, 100, 0}, {0.2f, 0.2f, 0.2f});
    });
    f.fly({120, 0, 0});
    runUntil(f.engine, 2.0);
    EXPECT_THAT(f.log->entered, ElementsAre("line"));
}

TEST(BoxTrigger, ASwitchedOffTriggerNeverReactsUntilSwitchedOn) {
    Flight f;
    Object* gate = nullptr;
    loadTestScene(f.engine, [&](Scene& scene) {
        gate = &f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10});
        f.launch(scene, {0, 100, 30});
    });
    gate->get<BoxTrigger>()->setEnabled(false);
    // In, out, in again, and through at speed: nothing while it is off.
    const float places[] = {0, 30, 0, 30, -30, 0};
    double t = 0;
    for (float z : places) {
        f.body->setWorldPosition({0, 100, z});
        runUntil(f.engine, t += 0.5);
    }
    f.body->setWorldPosition({0, 100, -30});
    f.fly({0, 0, 60});
    runUntil(f.engine, t += 1.0);
    EXPECT_THAT(f.log->entered, IsEmpty());
    f.fly({0, 0, 0});
    f.body->setWorldPosition({0, 100, 0});
    runUntil(f.engine, t += 0.5);
    EXPECT_THAT(f.log->entered, IsEmpty());
    // Back on with the body inside: a new entry.
    gate->get<BoxTrigger>()->setEnabled(true);
    runUntil(f.engine, t + 0.5);
    EXPECT_THAT(f.log->entered, ElementsAre("gate"));
}

TEST(BoxTrigger, ADisarmedTriggerStaysQuietForLaterBodiesOfTheSameStep) {
    Flight f;
    EntryLog* secondLog = nullptr;
    loadTestScene(f.engine, [&](Scene& scene) {
        f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10});
        f.launch(scene, {0, 100, 0});
        Object& second = scene.create("second");
        second.setWorldPosition({1, 100, 0});
        second.add<RigidBody>();
        secondLog = &second.add<EntryLog>();
    });
    f.log->disarm = true;
    runUntil(f.engine, 1.0);
    EXPECT_THAT(f.log->entered, ElementsAre("gate"));
    EXPECT_THAT(secondLog->entered, IsEmpty());
}

// A trigger stands where its object is now, however it got there: moved itself, or carried by
// an object above it, by a move or a turn. It is met at its new place and no longer at its old.
TEST(BoxTrigger, ATriggerIsMetWhereTheObjectsAboveItHaveTakenIt) {
    const struct {
        const char* moved;
        bool turned;
    } cases[] = {{"base/arm/gate", false}, {"base/arm", false}, {"base", false}, {"base", true}};
    for (const auto& c : cases) {
        Flight f;
        Object* gate = nullptr;
        loadTestScene(f.engine, [&](Scene& scene) {
            Object& base = scene.create("base");
            Object& arm = scene.create("arm", &base);
            gate = &scene.create("gate", &arm);
            gate->setLocalPosition({300, 100, 0});
            setBoxSize(gate->add<BoxTrigger>(), {10, 10, 10});
            // Hovering where the turn or the move takes the gate.
            f.launch(scene, {-300, 100, 0});
        });
        runUntil(f.engine, 0.5);
        ASSERT_THAT(f.log->entered, IsEmpty()) << c.moved;
        Object& moved = *f.engine.scene()->find(c.moved);
        if (c.turned)
            moved.setWorldRotation(axisAngle({0, 1, 0}, 180));
        else
            moved.setWorldPosition(moved.worldPosition() + Vec3{-600, 0, 0});
        runUntil(f.engine, 1.0);
        EXPECT_THAT(f.log->entered, ElementsAre("gate")) << c.moved << (c.turned ? " turned" : "");
        // The old place is empty now.
        f.body->setWorldPosition({300, 100, 0});
        runUntil(f.engine, 1.5);
        EXPECT_THAT(f.log->entered, ElementsAre("gate")) << c.moved << (c.turned ? " turned" : "");
        EXPECT_NEAR(gate->worldPosition().x, -300, 1e-3) << c.moved;
    }
}

// Small triggers, triggers across the lines between the ground's squares, long and huge ones,
// a trigger far out beyond every square, and a small one met by the end of a long body: each
// is met where it stands, and only there.
TEST(BoxTrigger, TriggersOfEverySizeAndPlaceAreMet) {
    constexpr Vec3 kCar{1.8f, 1.2f, 4.2f};
    const struct {
        Vec3 at;
        Vec3 size;
        Vec3 meet;
        Vec3 body;
    } cases[] = {
        {{5, 100, 5}, {2, 10, 2}, {5, 100, 5}, kCar},
        {{16, 100, -16}, {2, 10, 2}, {15.5f, 100, -16.5f}, kCar},
        {{-40, 100, 8}, {300, 10, 4}, {105, 100, 8}, kCar},
        {{0, 100, 0}, {5000, 10, 5000}, {2400, 100, -2400}, kCar},
        {{2e8f, 100, -2e8f}, {400, 10, 400}, {2e8f, 100, -2e8f}, kCar},
        {{5, 100, 5}, {1, 10, 1}, {5, 100, 44}, {2, 2, 80}},
    };
    for (const auto& c : cases) {
        Flight f;
        loadTestScene(f.engine, [&](Scene& scene) {
            f.addTrigger(scene, "zone", c.at, c.size);
            f.launch(scene, c.meet + Vec3{0, 0, c.size.z + c.body.z + 40}, c.body);
        });
        runUntil(f.engine, 0.5);
        EXPECT_THAT(f.log->entered, IsEmpty()) << c.at.x << " " << c.at.z;
        f.body->setWorldPosition(c.meet);
        runUntil(f.engine, 1.0);
        EXPECT_THAT(f.log->entered, ElementsAre("zone")) << c.at.x << " " << c.at.z;
    }
}

// However far a body goes in one step, the small triggers on its way are met, in the order
// they were made, whichever squares of the ground they stand in.
TEST(BoxTrigger, AFastBodyMeetsEverySmallTriggerOnItsWay) {
    // Tall enough for the fall of the slowest; at the fastest both fall within one step.
    constexpr Vec3 kPost{4, 2000, 1};
    for (const float kmh : {60.0f, 600.0f, 3000.0f, 40000.0f}) {
        Flight f;
        loadTestScene(f.engine, [&](Scene& scene) {
            f.addTrigger(scene, "far", {0, 100, 190}, kPost);
            f.addTrigger(scene, "near", {0, 100, 20}, kPost);
            f.addTrigger(scene, "beside", {40, 100, 100}, kPost);
            f.launch(scene, {0, 100, 0}, {0.2f, 0.2f, 0.2f});
        });
        f.fly({0, 0, kmh / 3.6f});
        runUntil(f.engine, 200 / (kmh / 3.6f) + 0.05);
        EXPECT_GT(f.body->worldPosition().z, 190) << kmh << " km/h";
        if (kmh < 40000)
            EXPECT_THAT(f.log->entered, ElementsAre("near", "far")) << kmh << " km/h";
        else  // both in one step
            EXPECT_THAT(f.log->entered, ElementsAre("far", "near")) << kmh << " km/h";
    }
}

TEST(BoxTrigger, ADestroyedTriggerIsMetNoMore) {
    Flight f;
    Object* gate = nullptr;
    loadTestScene(f.engine, [&](Scene& scene) {
        gate = &f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10});
        f.addTrigger(scene, "other", {0, 100, 0}, {10, 10, 10});
        f.launch(scene, {0, 100, 50});
    });
    runUntil(f.engine, 0.5);
    gate->destroy();
    // The gate goes at the end of this frame; the body comes the next.
    f.engine.runFrame();
    f.body->setWorldPosition({0, 100, 0});
    runUntil(f.engine, 1.0);
    EXPECT_THAT(f.log->entered, ElementsAre("other"));
}

TEST(BoxTrigger, InactiveObjectsTakeNoPart) {
    for (const char* hidden : {"gate", "car", "parent"}) {
        Flight f;
        loadTestScene(f.engine, [&](Scene& scene) {
            Object& parent = scene.create("parent");
            f.addTrigger(scene, "gate", {0, 100, 0}, {10, 10, 10});
            f.launch(scene, {0, 100, 0});
            Object& inner = scene.create("inner", &parent);
            inner.setWorldPosition({0, 100, 0});
            setBoxSize(inner.add<BoxTrigger>(), {10, 10, 10});
            scene.find(hidden)->hide();
        });
        runUntil(f.engine, 1.0);
        const std::vector<std::string> expected =
            std::string(hidden) == "gate"     ? std::vector<std::string>{"inner"}
            : std::string(hidden) == "parent" ? std::vector<std::string>{"gate"}
                                              : std::vector<std::string>{};
        EXPECT_EQ(f.log->entered, expected) << hidden << " hidden";
    }
}

// Three 10 m strips end to end along z (and tall), overlapping by a metre, as a line of markers is laid
// round a bend; `joined` and `parents` say how they are made one volume.
struct StripRow {
    bool joined;
    bool oneParent;
};

void addStrips(Flight& f, Scene& scene, StripRow row) {
    Object& line = scene.create("line");
    for (int i = 0; i < 3; ++i) {
        Object& parent = row.oneParent ? line : scene.create("own" + std::to_string(i));
        Object& strip = scene.create("strip" + std::to_string(i), &parent);
        strip.setWorldPosition({0, 100, 9.0f * static_cast<float>(i)});
        BoxTrigger& box = strip.add<BoxTrigger>();
        setBoxSize(box, {10, 400, 10});
        setField(box, "joined", row.joined);
    }
    f.launch(scene, {0, 100, -20});
}

TEST(BoxTrigger, JoinedBoxesOfOneParentAreEnteredOnceUntilTheBodyLeavesThemAll) {
    const std::vector<std::string> everyStrip = {"strip0", "strip1", "strip2",
                                                 "strip0", "strip1", "strip2"};
    const struct {
        const char* what;
        StripRow row;
        std::vector<std::string> expected;
    } cases[] = {
        {"joined under one parent", {true, true}, {"strip0", "strip0"}},
        {"not joined", {false, true}, everyStrip},
        {"joined under different parents", {true, false}, everyStrip},
    };
    for (const auto& c : cases) {
        Flight f;
        loadTestScene(f.engine, [&](Scene& scene) { addStrips(f, scene, c.row); });
        // Along the whole row, out beyond its end, and along it once more.
        f.fly({0, 0, 30});
        runUntil(f.engine, 2.5);
        f.body->setWorldPosition({0, 100, -20});
        runUntil(f.engine, 5.0);
        EXPECT_EQ(f.log->entered, c.expected) << c.what;
    }
}

TEST(BoxTrigger, ABodyNewlyInsideTwoJoinedBoxesEntersTheFirstOnly) {
    Flight f;
    loadTestScene(f.engine, [&](Scene& scene) {
        addStrips(f, scene, {true, true});
        f.body->setWorldPosition({0, 100, 4.5f});
    });
    runUntil(f.engine, 0.5);
    EXPECT_THAT(f.log->entered, ElementsAre("strip0"));
}

}  // namespace
}  // namespace velorin
