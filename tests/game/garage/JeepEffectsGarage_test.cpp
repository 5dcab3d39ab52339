/*
 * Tests the effects that appear when a visitor enters an arrival area. Jeeps and effects are lists
 * of five matched by position: an arrival starts a timed routine for each jeep that is present,
 * and 1.2 s later the effect in the same slot is shown. The fixture empties the slots not named in
 * presentSlots, and arrive() stands in for the physics by raising the trigger event itself.
 */
#include "game/garage/JeepEffectsGarage.h"

#include <gmock/gmock.h>

#include <string>

#include "garage_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::Object;
using velorin::Scene;

class ArrivalEffectsTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            Object& root = scene.create("arrival");
            JeepEffectsGarage& arrival = root.add<JeepEffectsGarage>();
            // The jeeps start shown and the effects hidden, so an active effect can only come from
            // an arrival.
            arrival.Jeeps = makeList(scene, scene.create("Jeeps", &root), 5, true);
            arrival.effects = makeList(scene, scene.create("effects", &root), 5, false);
            for (int slot = 0; slot < 5; ++slot)
                if (presentSlots.find(char('0' + slot)) == std::string::npos)
                    arrival.Jeeps[static_cast<std::size_t>(slot)] = {};
            // The visitor has no special tag, and its arrival still starts the effects.
            scene.create("visitor").setTag("Untagged");
        };
    }
    void arrive() {
        engine.triggerEntered(*engine.scene()->find("visitor"), *engine.scene()->find("arrival"));
    }

    // Slots that get a jeep, one digit each. The builder reads this during the load, so a test has
    // to set it before start().
    std::string presentSlots = "01234";
};

TEST_F(ArrivalEffectsTest, EffectsOfThePresentJeepsAppearTogetherAfterTheDelay) {
    for (const char* present : {"01234", "02", "4", ""}) {
        SCOPED_TRACE(std::string("jeeps ") + present);
        presentSlots = present;
        start();
        arrive();
        // Stops one frame before the delay ends, when nothing may show yet; the next frame must
        // bring all the effects at once.
        runFor(1.2 - 1.0 / 60);
        EXPECT_EQ(shownEntries("arrival/effects"), "");
        engine.runFrame();
        std::string expected;
        // Joins the digits with commas, the form shownEntries() returns: "02" becomes "0,2" and an
        // empty string stays empty.
        for (char slot : presentSlots) expected += (expected.empty() ? "" : ",") + std::string(1, slot);
        EXPECT_EQ(shownEntries("arrival/effects"), expected);
    }
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(ArrivalEffectsTest, ADestroyedJeepIsNoLongerPresent) {
    start();
    engine.scene()->find("arrival/Jeeps/3")->destroy();
    // Runs a frame between the destruction and the arrival, so the jeep is gone before the trigger
    // is raised.
    engine.runFrame();
    arrive();
    runFor(1.2);
    EXPECT_EQ(shownEntries("arrival/effects"), "0,1,2,4");
}

TEST_F(ArrivalEffectsTest, ASecondArrivalStartsASecondSetThatShowsNothingNew) {
    presentSlots = "13";
    start();
    arrive();
    runFor(0.5);
    arrive();
    const auto* arrival = engine.scene()->find("arrival")->get<JeepEffectsGarage>();
    // Routine names count from 1 and slots from 0, so the jeeps in slots 1 and 3 run Jeep2 and
    // Jeep4. Each runs twice, because the second arrival neither replaces nor restarts the first.
    EXPECT_EQ(arrival->runningRoutines("Jeep2"), 2u);
    EXPECT_EQ(arrival->runningRoutines("Jeep4"), 2u);
    EXPECT_EQ(arrival->runningRoutines("Jeep1"), 0u);
    // 0.5 + 0.7 reaches 1.2 s, the end of the first set. The second began at 0.5 s and ends at 1.7
    // s, after the next 0.5 s, without changing what is shown.
    runFor(0.7);
    EXPECT_EQ(shownEntries("arrival/effects"), "1,3");
    runFor(0.5);
    EXPECT_EQ(shownEntries("arrival/effects"), "1,3");
    EXPECT_EQ(arrival->runningRoutines("Jeep2"), 0u);
}

TEST_F(ArrivalEffectsTest, ShortListsAreReportedAndSkipped) {
    build = [this](std::string_view, Scene& scene) {
        Object& root = scene.create("arrival");
        JeepEffectsGarage& arrival = root.add<JeepEffectsGarage>();
        arrival.Jeeps = makeList(scene, scene.create("Jeeps", &root), 5, true);
        arrival.effects = makeList(scene, scene.create("effects", &root), 3, false);
        // Leaves four jeeps against three effects. Slot 4 is missing from Jeeps, and slot 3 has a
        // jeep but no effect, so each list gets one report while slots 0 to 2 work as usual.
        arrival.Jeeps.resize(4);
        scene.create("visitor");
    };
    start();
    arrive();
    runFor(1.2);
    EXPECT_EQ(shownEntries("arrival/effects"), "0,1,2");
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("Jeeps: has no entry 4"), HasSubstr("effects: has no entry 3")));
}

}  // namespace
