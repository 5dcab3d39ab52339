/*
 * Checks which text changes on a label reach the event sink. Both tests attach the recorder before
 * loading, so a text set by the scene builder would show up if it were traced. They then change
 * the text on the loaded scene and compare the recorded lines.
 */
#include "platform/ui/label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using testing::EventRecorder;

TEST(Label, TracesOnlyChangesMadeWhileTheSceneRuns) {
    Engine engine;
    EventRecorder trace;
    engine.setEventSink(&trace);
    engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
        Object& hud = scene.create("HUD");
        scene.create("levelno", &hud).add<Label>().setText("0");
        return {};
    });
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    auto& label = *engine.scene()->find("HUD/levelno")->get<Label>();
    EXPECT_EQ(label.text(), "0");

    // Six calls leave three lines: the first "0" repeats the built text, and the second "1" and
    // second "Zoë" change nothing. The empty text is a change like any other and is traced.
    for (const char* text : {"0", "1", "1", "", "Zoë", "Zoë"}) label.setText(text);
    EXPECT_THAT(trace.keyedOf("text"),
                ElementsAre("text obj=HUD/levelno text=1",
                            "text obj=HUD/levelno text=", "text obj=HUD/levelno text=Zoë"));
    EXPECT_EQ(label.text(), "Zoë");
}

TEST(Label, AHiddenLabelStillTracesItsChanges) {
    Engine engine;
    EventRecorder trace;
    engine.setEventSink(&trace);
    engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
        scene.create("coins").add<Label>();
        return {};
    });
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    Object& coins = *engine.scene()->find("coins");
    coins.hide();
    coins.get<Label>()->setText("500");
    EXPECT_THAT(trace.keyedOf("text"), ElementsAre("text obj=coins text=500"));
}

}  // namespace
}  // namespace velorin
