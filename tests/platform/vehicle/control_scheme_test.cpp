/*
 * Checks the control scheme service that an engine provides. It starts on buttons, sends a
 * "scheme" event for each selection, and keeps the last choice through a scene load. The tests
 * select through the service and read the events from their own sink.
 */
#include "platform/vehicle/control_scheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"

namespace velorin {
namespace {

class SchemeLog : public EventSink {
public:
    void record(std::string_view event, std::span<const EventField> fields) override {
        // The view is copied into a string, so the log does not depend on the event's storage
        // lasting.
        if (event == "scheme") values.emplace_back(std::get<std::string_view>(fields[0].value));
    }
    std::vector<std::string> values;
};

TEST(ControlScheme, StartsOnButtons) {
    Engine engine;
    EXPECT_EQ(engine.service<ControlScheme>().current(), Scheme::Buttons);
}

TEST(ControlScheme, EverySelectionIsRecordedAndKeptAcrossScenes) {
    Engine engine;
    SchemeLog log;
    engine.setEventSink(&log);
    engine.setSceneBuilder([](std::string_view, Scene&) { return Status{}; });
    ControlScheme& scheme = engine.service<ControlScheme>();
    // Tilt comes twice in a row: six selections must give six entries, repeats included.
    for (Scheme s : {Scheme::Wheel, Scheme::Tilt, Scheme::Tilt, Scheme::Joystick, Scheme::Buttons,
                     Scheme::Wheel})
        scheme.select(s);
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    EXPECT_EQ(engine.service<ControlScheme>().current(), Scheme::Wheel);
    EXPECT_THAT(log.values,
                ::testing::ElementsAre("wheel", "tilt", "tilt", "joystick", "buttons", "wheel"));
}

}  // namespace
}  // namespace velorin
