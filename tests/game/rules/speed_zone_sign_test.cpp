#include "game/rules/SpeedZoneSign.h"

#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace rules_test {
namespace {

// A zone from a speed gate to an end marker, its HUD sign authored hidden.
class SpeedZoneSignTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        gate = &marker("speedlint");
        velorin::Object& route = find("Route");
        end = &scene().create("zoneend", &route);
        end->add<velorin::BoxTrigger>();
        sign = &scene().create("limit", end);
        sign->hide();
        auto& zone = end->add<SpeedZoneSign>();
        setField(zone, "gate", velorin::ObjectRef(gate));
        setField(zone, "sign", velorin::ObjectRef(sign));
        engine.runFrame();
    }
    velorin::Object* gate = nullptr;
    velorin::Object* end = nullptr;
    velorin::Object* sign = nullptr;
};

TEST_F(SpeedZoneSignTest, TheLimitShowsFromTheGateUntilTheDrivenCarReachesTheEnd) {
    runFor(1);
    EXPECT_FALSE(sign->shown()) << "before the gate";
    enter(*gate);
    engine.runFrame();
    EXPECT_TRUE(sign->shown()) << "past the gate";
    // Long after the rule's own check is over, the car is still in the zone.
    runFor(10);
    EXPECT_TRUE(sign->shown()) << "inside the zone";
    // A cone shoved over the end, or any other body, is not the driver leaving the zone.
    velorin::Object& cone = scene().create("cone", &find("Route"));
    engine.triggerEntered(cone, *end);
    engine.runFrame();
    EXPECT_TRUE(sign->shown()) << "a cone at the end";
    enter(*end);
    engine.runFrame();
    EXPECT_FALSE(sign->shown()) << "at the end";
    runFor(2);
    EXPECT_FALSE(sign->shown()) << "past the end";
}

TEST_F(SpeedZoneSignTest, AnEndReachedBeforeTheGateKeepsTheSignDown) {
    enter(*end);
    enter(*gate);
    runFor(1);
    EXPECT_FALSE(sign->shown());
}

}  // namespace
}  // namespace rules_test
