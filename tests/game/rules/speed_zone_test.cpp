/*
 * Runs three speed zone classes, spd, Speeddd and Speeddd1, through the same tests, with a table
 * holding what differs between them. The fixture builds one hidden zone per class, all watching
 * vehicle slot 1. A test sets the speed, shows the zone, runs frames and then reads the label and
 * which parts are shown. Hiding the zone again stops its checks and its routine, so one case does
 * not run on into the next.
 */
#include "game/rules/spd.h"

#include <gmock/gmock.h>

#include "game/rules/Speeddd.h"
#include "game/rules/Speeddd1.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

// The names of a zone class's fields: hidden on reaction, and hidden by its "limit" routine.
struct ZoneClass {
    // Serves as the object's name under "Zones" and as the key makeClass uses to choose the class.
    const char* name;
    // This and the next are field names of the class, and makeZone gives the child objects the
    // same names.
    const char* hiddenOnReaction;
    const char* hiddenByLimit;
    // True for a zone that reacts under its limit, false for one that reacts over it.
    bool reactsBelow;
};
// Order matters: tests below take entry 0 as the slow zone and entry 1 as Speeddd.
constexpr ZoneClass kZones[] = {
    {"spd", "dpcube", "dp3", true},
    {"Speeddd", "endspeed", "Dp", false},
    {"Speeddd1", "endspeed", "dp2", false},
};
constexpr int kLimit = 50;

class SpeedZoneTest : public RulesTest {
protected:
    void SetUp() override {
        // Has to come first, because makeZone needs the loaded scene and the vehicle on slot 1.
        RulesTest::SetUp();
        for (const ZoneClass& zone : kZones) makeZone(zone);
        log.events.clear();
    }
    /// A zone on "Zones/<class>", hidden until a test shows it, watching vehicle slot 1.
    void makeZone(const ZoneClass& zone) {
        velorin::Object* root = scene().find("Zones");
        if (!root) root = &scene().create("Zones");
        velorin::Object& object = scene().create(zone.name, root);
        // Hidden before the component is attached, so the zone does no checks until its fields are
        // set and a test shows it.
        object.hide();
        std::unique_ptr<velorin::Component> made = makeClass(zone.name);
        velorin::Component& component = object.attach(std::move(made));
        setField(component, "Car", velorin::ObjectRef(&find("Lesson/car/1")));
        for (const char* field : {"image", zone.hiddenOnReaction, zone.hiddenByLimit}) {
            velorin::Object& part = scene().create(field, &object);
            // The image starts hidden and the other two parts shown, so a reaction changes the
            // state of each one.
            part.setShown(field != std::string_view("image"));
            setField(component, field, velorin::ObjectRef(&part));
        }
        auto& text = scene().create("mytext", &object).add<velorin::Label>();
        setField(component, "mytext", velorin::ComponentRef<velorin::Label>(&text));
        setField(component, "SpeedLimit", kLimit);
    }
    static std::unique_ptr<velorin::Component> makeClass(std::string_view name) {
        if (name == "spd") return std::make_unique<spd>();
        if (name == "Speeddd") return std::make_unique<Speeddd>();
        // Any other name ends up here, so a new class in kZones needs its own branch above.
        return std::make_unique<Speeddd1>();
    }
    velorin::Object& part(const ZoneClass& zone, std::string_view name) {
        return find("Zones/" + std::string(zone.name) + "/" + std::string(name));
    }
};

TEST_F(SpeedZoneTest, ZonesReactOnlyOnTheirSideOfTheLimit) {
    const struct {
        float kmh;
        // The label is rounded but the comparison is not: 49.9 reads "50" and still trips spd, and
        // 50.1 also reads "50" yet trips the two fast zones.
        const char* text;
    } speeds[] = {{0, "0"}, {49.4f, "49"}, {49.9f, "50"}, {50, "50"}, {50.1f, "50"},
                  {50.5f, "51"}, {80, "80"}};
    for (const ZoneClass& zone : kZones) {
        for (const auto& s : speeds) {
            setSpeed(1, s.kmh);
            // Read back from the controller, so the expected result follows the speed it really
            // reports.
            const float kmh = find("Lesson/car/1").get<velorin::VehicleController>()->speedKmh();
            const bool reacts = zone.reactsBelow ? kmh < kLimit : kmh > kLimit;
            // A reaction at an earlier speed leaves this part hidden and the zone does not bring
            // it back, so it is shown again for each case. The image needs no such reset, as the
            // zone hides it when it stops reacting.
            part(zone, zone.hiddenOnReaction).show();
            find(std::string("Zones/") + zone.name).show();
            engine.runFrame();

            const std::string what = std::string(zone.name) + " at " + std::to_string(kmh);
            EXPECT_EQ(part(zone, "mytext").get<velorin::Label>()->text(), s.text) << what;
            EXPECT_EQ(part(zone, "image").shown(), reacts) << what;
            EXPECT_EQ(part(zone, zone.hiddenOnReaction).shown(), !reacts) << what;
            find(std::string("Zones/") + zone.name).hide();  // ends its checks and routines
        }
    }
}

TEST_F(SpeedZoneTest, SpeedsExactlyAtTheLimitNeverReact) {
    setSpeed(1, kLimit);
    // The test means something only if the controller reports exactly 50, so it stops here
    // otherwise.
    ASSERT_EQ(find("Lesson/car/1").get<velorin::VehicleController>()->speedKmh(), 50.0f);
    for (const ZoneClass& zone : kZones) find(std::string("Zones/") + zone.name).show();
    // Longer than the one-second delay of the limit routine, so a wrongly started one would have
    // hidden its part by now.
    runFor(2);
    for (const ZoneClass& zone : kZones) {
        EXPECT_FALSE(part(zone, "image").shown()) << zone.name;
        EXPECT_TRUE(part(zone, zone.hiddenOnReaction).shown()) << zone.name;
        EXPECT_TRUE(part(zone, zone.hiddenByLimit).shown()) << zone.name;
    }
}

TEST_F(SpeedZoneTest, AReactionHidesTheLimitObjectOneSecondLaterEvenAfterTheSpeedIsBack) {
    for (const ZoneClass& zone : kZones) {
        setSpeed(1, zone.reactsBelow ? 10 : 90);
        velorin::Object& object = find(std::string("Zones/") + zone.name);
        object.show();
        engine.runFrame();
        engine.runFrame();
        setSpeed(1, kLimit);
        engine.runFrame();
        EXPECT_FALSE(part(zone, "image").shown()) << "hidden in the frame the speed is back";
        EXPECT_FALSE(part(zone, zone.hiddenOnReaction).shown()) << "stays hidden";
        EXPECT_EQ(object.get<velorin::Behaviour>()->runningRoutines("limit"), 1u)
            << "one limit routine serves every reacting frame";
        // The routine starts in the first of the three frames above, so two frame lengths have
        // already passed. Waiting 1 - 2/60 s more brings the total to one second.
        runFor(1 - 2 * kFrame);
        EXPECT_FALSE(part(zone, zone.hiddenByLimit).shown()) << zone.name;
        object.hide();
    }
}

TEST_F(SpeedZoneTest, AStationaryVehicleTripsASlowZoneUnlessItsLimitIsZero) {
    setSpeed(1, 0);
    const ZoneClass& slow = kZones[0];
    velorin::Object& object = find("Zones/spd");
    object.show();
    engine.runFrame();
    EXPECT_TRUE(part(slow, "image").shown());
    object.hide();
    // With a limit of 0 a standing vehicle is not below it, since 0 < 0 is false, and the zone
    // stays quiet.
    setField(*object.get<spd>(), "SpeedLimit", 0);
    part(slow, "dpcube").show();
    object.show();
    runFor(2);
    EXPECT_FALSE(part(slow, "image").shown());
    EXPECT_TRUE(part(slow, "dpcube").shown());
}

TEST_F(SpeedZoneTest, ALimitRoutineThatHidesItsOwnZoneEndsTheChecks) {
    const ZoneClass& fast = kZones[1];
    velorin::Object& object = find("Zones/Speeddd");
    // Points the routine's target at the zone itself, so after a second the routine hides the
    // object it is running on.
    setField(*object.get<Speeddd>(), "Dp", velorin::ObjectRef(&object));
    setSpeed(1, 90);
    object.show();
    runFor(1 + kFrame);
    EXPECT_FALSE(object.shown());
    EXPECT_EQ(object.get<Speeddd>()->runningRoutines("limit"), 0u);
    // shown() reports the image's own state, which stays true although its parent is now hidden.
    EXPECT_TRUE(part(fast, "image").shown()) << "what it showed stays so";
    EXPECT_THAT(rulesErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace rules_test
