/*
 * Presses the lesson's commands one at a time and checks their effects, through the recorded
 * trace, the engine's services and the scene that ends up loaded. Each test starts a lesson by
 * level number, notes the length of the trace, presses, and compares the lines added since. Scene
 * changes show up after a further frame, so those tests look both before and after runFrame(). The
 * level number, the homecal flag and the control cycle's count are statics, which is how they can
 * be read across a load.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "lesson_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/vehicle/control_scheme.h"

namespace {

using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

class CommandTest : public LessonTest {
protected:
    /// The lines that pressing `command` records.
    Lines pressed(std::string_view command) {
        // Taken before the press, so lines from the load or from an earlier command are left out.
        const std::size_t from = trace.events.size();
        press(command);
        return trace.lines(from);
    }
};

struct CommandRow {
    const char* command;
    Lines effects;
    // A command to press first, for rows whose effects need a state to undo: resume needs a pause,
    // and hiding the lights needs them shown. Its own lines are not compared; null means none.
    const char* pressedBefore = nullptr;
};

// With slot 2 selected in a mode-1 lesson: the commands act on the car the lesson drives,
// slot 1, not on the selected one.
TEST_F(CommandTest, EachCommandHasItsEffectsInOrder) {
    const std::vector<CommandRow> rows = {
        // Pause halts the vehicle with the rule checks' own halt.
        {"pause",
         {"show pausepnl", "drag car/1 5.5", "enginevolume car/1 0", "volume 0"}},
        {"resume",
         {"timescale 1", "volume 1", "drag car/1 0", "enginevolume car/1 1", "hide pausepnl",
          "advert hide_bottom_left_banners", "advert hide_top_left_banner"},
         "pause"},
        {"restart", {"volume 1", "advert hide_bottom_left_banners"}},
        {"home", {"volume 1", "advert hide_bottom_left_banners"}},
        {"ok", {"advert hide_bottom_left_banners", "advert hide_top_left_banner"}},
        {"Steerng", {"scheme wheel"}},
        {"btns", {"scheme buttons"}},
        {"tilt", {"scheme tilt"}},
        {"seatred", {"show seatbeltred", "routine GameManager redseatbelt start"}},
        {"seatgreen", {"show seatbeltgreen", "routine GameManager greenseatbelt start"}},
        {"indicator",
         {"routine GameManager sign start", "hide turnimg", "hide Null/arrow", "hide Null7/arrow",
          "hide Null8/arrow", "hide Null4/arrow", "hide Null6/arrow", "drag car/1 0",
          "routine GameManager ticking start"}},
        {"indicatorright",
         {"routine GameManager signright start", "hide turnimg", "hide right/arrow",
          "hide right1/arrow", "hide right2/arrow", "drag car/1 0",
          "routine GameManager ticking start"}},
        {"hedlightoff", {"show lights/0", "show lights/1", "show lights/2", "show lights/3"}},
        {"hedlighton", {"hide lights/0", "hide lights/1", "hide lights/2", "hide lights/3"},
         "hedlightoff"},
    };
    for (const CommandRow& row : rows) {
        // Must be set before startLesson(). Hiding something already hidden records nothing, so
        // the indicator rows need turnimg shown to expect its "hide" line.
        shownAtLoad = {"turnimg", "Ruleimage"};
        VehicleSelection::_index = 2;
        startLesson(0);
        // With car/2 shown as well, a command that followed the selection would have a car to act
        // on, and its lines would name the wrong one.
        find("car/2").show();
        if (row.pressedBefore) press(row.pressedBefore);
        EXPECT_THAT(pressed(row.command), ElementsAreArray(row.effects)) << row.command;
    }
}

// The tick sounds for as long as each indicator's notice sequence runs, counted from the
// last press: 4 s for the left, 3 s for the right.
TEST_F(CommandTest, TheIndicatorTicksWhileTheTurnIsSignalled) {
    // The times passed to runFor() count from the lesson's start and are not lengths, so each one
    // adds origin, the time already gone at the first press.
    startLesson(12);
    const velorin::AudioSource& tick = *find("indicatorTick").get<velorin::AudioSource>();
    const auto ticksBy = [&](double seconds) {
        runFor(seconds);
        return tick.playCount();
    };
    const double origin = engine.clock().seconds() - startTime;
    press("indicator");
    EXPECT_EQ(tick.playCount(), 1u);
    // Ticks fall at 0, 0.4, 0.8, 1.2 and 1.6 s, the first with the press itself.
    EXPECT_EQ(ticksBy(origin + 1.9), 5u) << "every 0.4 s";
    press("indicator");
    EXPECT_EQ(tick.playCount(), 6u) << "a second press ticks on from itself";
    // The second press at 1.9 s starts a new 4 s run: ten ticks from 1.9 to 5.5 s, which makes 5 +
    // 10 = 15. The run ends at 5.9 s without another tick.
    EXPECT_EQ(ticksBy(origin + 5.8), 15u);
    EXPECT_EQ(ticksBy(origin + 8), 15u) << "4 s after the last press it is quiet";
    press("indicatorright");
    // Pressed at 8 s, the right indicator ticks from 8 to 10.8 s in steps of 0.4 s, eight times,
    // and is over by 11 s.
    EXPECT_EQ(ticksBy(origin + 12), 15u + 8u) << "3 s of ticks for the right";
}

TEST_F(CommandTest, PauseThenResumeLeavesTheLessonRunning) {
    startLesson(12);
    auto& controller = *find("car/0").get<velorin::VehicleController>();
    // A value other than 1 shows that resume brings back the earlier volume and not simply full
    // volume.
    controller.setMaxEngineVolume(0.8f);
    press("pause");
    // The engine is already silent at this second pause, so it must not take 0 as the volume to
    // return to.
    press("pause");
    press("resume");
    EXPECT_EQ(engine.clock().scale(), 1.0);
    EXPECT_EQ(engine.service<velorin::AudioListener>().volume(), 1.0f);
    EXPECT_EQ(find("car/0").get<velorin::RigidBody>()->drag(), 0.0f);
    EXPECT_FALSE(find("pausepnl").active());
    // The engine sounds as it did before the first pause, not silent.
    EXPECT_EQ(controller.maxEngineVolume(), 0.8f);
}

TEST_F(CommandTest, LeavingCommandsLoadTheirSceneAtTheEndOfTheFrame) {
    const std::vector<std::pair<const char*, const char*>> rows = {{"restart", "gameplay"},
                                                                   {"home", "mainmenu"}};
    for (const auto& [command, scene] : rows) {
        startLesson(4);
        // The press requests the load and the current scene stays until the frame has run, so code
        // after the command in the same frame still sees the old one.
        press(command);
        EXPECT_EQ(engine.scene()->name(), "gameplay");
        engine.runFrame();
        EXPECT_EQ(engine.scene()->name(), scene) << command;
        // Going home by this command leaves the flag false, unlike a next command at its bound.
        EXPECT_FALSE(gameplay::homecal) << command;
    }
}

struct NextRow {
    const char* command;
    int before;
    int after;
    const char* scene;
    bool homecal;
};

TEST_F(CommandTest, NextCommandsMoveOnBelowTheirBoundAndGoHomeAtIt) {
    // The bounds are 9, 19, 29 and 39. Below its bound a command adds one and reloads the lesson,
    // as 8 becomes 9; at or above it the number stays and the main menu loads, as for 12 under
    // "next".
    const NextRow rows[] = {
        {"next", 8, 9, "gameplay", false},         {"next", 9, 9, "mainmenu", true},
        {"nextt", 18, 19, "gameplay", false},      {"nextt", 19, 19, "mainmenu", true},
        {"nexttmode", 28, 29, "gameplay", false},  {"nexttmode", 29, 29, "mainmenu", true},
        {"nexttmode4", 38, 39, "gameplay", false}, {"nexttmode4", 39, 39, "mainmenu", true},
        // No lower bound: a mode-1 level counts on under a later mode's command.
        {"next", 12, 12, "mainmenu", true},        {"nexttmode4", 3, 4, "gameplay", false},
    };
    for (const NextRow& row : rows) {
        startLesson(row.before);
        const std::size_t from = trace.events.size();
        press(row.command);
        // Going home records a second "volume 1" where moving on hides the top left banner.
        const Lines expected =
            row.homecal ? Lines{"volume 1", "advert hide_bottom_left_banners", "volume 1"}
                        : Lines{"volume 1", "advert hide_bottom_left_banners",
                                "advert hide_top_left_banner"};
        EXPECT_THAT(trace.lines(from), ElementsAreArray(expected)) << row.command;
        // The number and the flag change with the press itself, so they are read before the frame
        // that swaps the scene.
        EXPECT_EQ(mainmenu::levlno, row.after) << row.command << " at " << row.before;
        EXPECT_EQ(gameplay::homecal, row.homecal);
        engine.runFrame();
        EXPECT_EQ(engine.scene()->name(), row.scene) << row.command << " at " << row.before;
    }
}

TEST_F(CommandTest, TheControlCycleStartsWithButtonsAndIgnoresDirectChoices) {
    startLesson(0);
    // Chosen directly on the service, and before the trace is marked, so the first press of the
    // cycle must give buttons whatever scheme is active.
    engine.service<velorin::ControlScheme>().select(velorin::Scheme::Wheel);
    const std::size_t from = trace.events.size();
    press("changecontrol");
    press("changecontrol");
    press("Steerng");
    press("changecontrol");
    // A reload keeps the cycle's place.
    startLesson(1);
    press("changecontrol");
    press("changecontrol");
    Lines schemes;
    // The reload in between records lines of its own, so the scheme lines are picked out before
    // comparing.
    for (const std::string& line : trace.lines(from))
        if (line.starts_with("scheme")) schemes.push_back(line);
    // The third line comes from "Steerng" and the fourth from the cycle, which goes on from tilt
    // to wheel as if the direct choice had not happened.
    EXPECT_THAT(schemes, ElementsAreArray({"scheme buttons", "scheme tilt", "scheme wheel",
                                           "scheme wheel", "scheme buttons", "scheme tilt"}));
    // Five presses of a cycle of three leave the count at 2, the direct choice not being counted.
    EXPECT_EQ(gameplay::Count, 2);
}

}  // namespace
