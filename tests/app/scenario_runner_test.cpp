/*
 * Runs short scenario scripts against small made-up games with no window and checks what is left
 * afterwards: engine state, the text of a failure, or the JSON trace. Headless and RoadRun each
 * own an engine, parse the script and hand it to a ScenarioRunner, so a parse error and a failed
 * line reach the test as the same kind of Status. Most expected numbers rest on a fixed frame of
 * 1/60 s, which makes a frame number the script time times 60, rounded up. Reports name a script
 * line, so adding or removing a line inside a script moves the number its test expects.
 */
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/script_parser.h"
#include "fixture_game.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {
namespace {

using testing::FixtureState;

// One headless run of a script against the fixture game.
struct Headless {
    // The frame time is fixed before any script plays, so every frame has the same length and a
    // moment in a script maps to one exact frame number.
    explicit Headless(double frameTime = 1.0 / 60.0) {
        testing::useFixtureScenes(engine);
        engine.clock().setFrameTime(secondsToTicks(frameTime));
    }

    // Each call parses and runs with a new runner but on the same engine. The name given to the
    // parser is the one reports begin with, as in "lesson.scn:3:". Without a trace stream the run
    // still works and its failures still list recent events.
    Status play(std::string_view text, std::ostream* trace = nullptr) {
        const Result<Script> script = parseScript(text, "lesson.scn", testing::fixtureStatics());
        if (!script) return script.error();
        ScenarioRunner runner(engine, testing::fixtureGame(), trace);
        return runner.run(script.value());
    }

    // Outlives each run, so a test can read the store, the clock and the controls after play
    // returns, or play a second script on it.
    Engine engine;
};

// Cuts off the trace events that follow the failure itself. A message with no line break comes
// back whole, because find then gives npos and substr takes everything.
std::string firstLine(const Status& status) {
    if (status) return "ok";
    const std::string& message = status.error().message;
    return message.substr(0, message.find('\n'));
}

// A line without "at" runs at the moment the line before it reached. The script covers one lesson
// from start to finish: the panel is up at 7 s and gone by 9 s, coins go from 700 to 1200, and the
// level static goes from 12 to 13 by the time the menu is loaded.
TEST(ScenarioRunner, PlaysALessonAndPassesItsExpectations) {
    Headless run;
    const Status status = run.play(
        "store int coins 700\n"
        "static fixture.level 12\n"
        "load lesson\n"
        "expect scene lesson\n"
        "at 0 expect hidden HUD/objectpanl\n"
        "at 0.1 expect text HUD/levelno \"3\"\n"
        "at 7 expect shown HUD/objectpanl\n"
        "expect routine Lessons intro running\n"
        "at 9 expect hidden HUD/objectpanl\n"
        "at 9.5 slider HUD/volume 0.75\n"
        "at 9.5 type HUD/name \"Ana \\\"A\\\"\"\n"
        "expect text HUD/name \"Ana \\\"A\\\"\"\n"
        "expect store string name \"Ana \\\"A\\\"\"\n"
        "at 10 enter Route/end\n"
        "expect store int finished 1\n"
        "at 10.1 expect absent Route/end\n"
        "expect errors 0\n"
        "at 11 press HUD/nextbtn\n"
        "at 11.1 expect scene menu\n"
        "expect store int coins 1200\n"
        "expect static fixture.level 13\n");
    EXPECT_TRUE(status.ok()) << status.error().message;
    EXPECT_FLOAT_EQ(run.engine.store().getFloat("Music"), 0.0f);
}

// Tries each frame length with each time, both where the time is a whole number of frames and
// where it is not. With 0.3 s frames, 7 s lies between frames 23 (6.9 s) and 24 (7.2 s), so the
// run must stop on 24.
TEST(ScenarioRunner, AtLandsOnTheFirstFrameEndingAtOrAfterItsTime) {
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 50.0, 1.0 / 30.0, 1.0 / 144.0, 0.1, 0.3};
    const double times[] = {0.0, 1.0 / 60.0, 7.0, 19.5, 0.05, 10.01};
    for (const double frameTime : frameTimes) {
        for (const double t : times) {
            Headless exact(frameTime);
            std::ostringstream text;
            // Seventeen digits bring a double back unchanged when it is parsed. The default six
            // would write 1/60 as 0.0166667, slightly more than one frame, and the run could then
            // end a frame later than the test works out.
            text.precision(17);
            text << "load lesson\nuntil " << t << "\n";
            ASSERT_TRUE(exact.play(text.str()).ok());
            const Ticks frame = secondsToTicks(frameTime);
            const Ticks target = secondsToTicks(t);
            // Whole-number division rounded up, done in ticks so that no floating-point error can
            // add or drop a frame. A target of 0 gives 0 frames.
            const auto frames = static_cast<std::uint64_t>((target + frame - 1) / frame);
            EXPECT_EQ(exact.engine.frame(), frames) << "frame time " << frameTime << ", t " << t;
            // Together the two checks pin the landing: this frame ends at or after the target and
            // the one before it ended earlier. For a target of 0 the second check compares a
            // negative number, so it relies on ticks being signed.
            EXPECT_GE(exact.engine.clock().now(), target);
            EXPECT_LT(exact.engine.clock().now() - frame, target);
        }
    }
}

// 6.98 s is 418.8 frames and so lands on frame 419, the last one before the panel appears at 7 x
// 60 = 420. It hides at 9 x 60 = 540.
TEST(ScenarioRunner, TheObjectivePanelShowsOnFrame420AtSixtyFramesASecond) {
    Headless run;
    std::ostringstream trace;
    ASSERT_TRUE(run.play("load lesson\nat 6.98 expect hidden HUD/objectpanl\n"
                         "at 7 expect shown HUD/objectpanl\nuntil 9\n",
                         &trace)
                    .ok());
    EXPECT_NE(trace.str().find("{\"t\":7.0,\"frame\":420,\"ev\":\"show\",\"obj\":\"HUD/objectpanl\"}\n"),
              std::string::npos)
        << trace.str();
    EXPECT_NE(trace.str().find("{\"t\":9.0,\"frame\":540,\"ev\":\"hide\",\"obj\":\"HUD/objectpanl\"}\n"),
              std::string::npos)
        << trace.str();
}

// A failing line and the first line of the report it must give.
struct Failure {
    const char* script;
    // Compared with the whole first line, so a change to the wording of any message has to be made
    // here too.
    const char* report;
};

TEST(ScenarioRunner, AFailingLineNamesItselfWithWhatWasExpectedAndFound) {
    // Hidden and absent are told apart: an object that exists but is not shown is hidden, one the
    // scene does not have is absent. In the "within" rows the limit counts from the line's own
    // time, so "at 1 within 5" gives up by 6 s. In the last row the wait ends at 7 s, when the
    // panel shows, and the following "at 5" can no longer be met.
    const Failure failures[] = {
        {"load lesson\n\nat 7 expect text HUD/levelno \"5\"",
         "lesson.scn:3: expected text HUD/levelno \"5\" but found \"1\""},
        {"load lesson\nat 6 expect shown HUD/objectpanl",
         "lesson.scn:2: expected shown HUD/objectpanl but found hidden"},
        {"load lesson\nexpect hidden HUD/pausepnl",
         "lesson.scn:2: expected hidden HUD/pausepnl but found absent"},
        {"load lesson\nexpect absent HUD", "lesson.scn:2: expected absent HUD but found shown"},
        {"store int coins 7\nexpect store int coins 8",
         "lesson.scn:2: expected store int coins 8 but found 7"},
        {"store float Music 0.5\nexpect store float Music 0.25",
         "lesson.scn:2: expected store float Music 0.25 but found 0.5"},
        {"expect store string name \"Ana\"",
         "lesson.scn:1: expected store string name \"Ana\" but found \"\""},
        {"expect scene lesson", "lesson.scn:1: expected scene lesson but found no scene loaded"},
        {"static fixture.level 4\nexpect static fixture.level 5",
         "lesson.scn:2: expected static fixture.level 5 but found 4"},
        {"expect static fixture.homecal true",
         "lesson.scn:1: expected static fixture.homecal true but found false"},
        {"load lesson\nat 10 expect routine Lessons intro stopped",
         "lesson.scn:2: expected routine Lessons intro stopped but found running"},
        {"load lesson\nexpect routine Lessons outro running",
         "lesson.scn:2: expected routine Lessons outro running but found stopped"},
        {"load lesson\nat 1 call Lessons Lesson.nope",
         "lesson.scn:2: cannot call Lesson.nope: no operation \"nope\" on class Lesson "
         "(target Lessons)"},
        {"load lesson\nat 1 press HUD/nextbutton", "lesson.scn:2: cannot press HUD/nextbutton: "
                                                   "no object HUD/nextbutton in scene lesson"},
        {"load lesson\nat 1 press HUD/levelno", "lesson.scn:2: HUD/levelno has no button"},
        {"load lesson\nat 9.5 press HUD/objectpanl",
         "lesson.scn:2: cannot press HUD/objectpanl: HUD/objectpanl is hidden"},
        {"load lesson\nat 1 slider HUD/levelno 1", "lesson.scn:2: HUD/levelno has no slider"},
        {"load lesson\nat 1 type HUD/levelno x", "lesson.scn:2: HUD/levelno has no input field"},
        {"load lesson\nexpect text Lessons \"x\"", "lesson.scn:2: Lessons has no label or input field"},
        {"at 1 press HUD/nextbtn", "lesson.scn:1: cannot press HUD/nextbtn: no scene is loaded to "
                                   "find HUD/nextbtn in"},
        {"load lesson\nat 1 enter Route/start", "lesson.scn:2: no object Route/start in scene lesson"},
        {"load menu\nat 1 enter Route/end",
         "lesson.scn:2: no vehicle to enter Route/end: no shown object is tagged Player"},
        {"load lesson\nat 1 speed 30",
         "lesson.scn:2: Car has no vehicle controller to set a speed on"},
        {"load menu\nat 1 autopilot -2.2",
         "lesson.scn:2: no vehicle for the autopilot to drive: no shown object is tagged Player"},
        {"load lesson\nat 1 autopilot -2.2 30",
         "lesson.scn:2: the autopilot cannot drive Car: it has no vehicle"},
        {"load garage", "lesson.scn:1: scene garage did not load: no scene called garage"},
        {"load lesson\nat 1 call Lessons Lesson.fumble\nexpect errors 0",
         "lesson.scn:3: expected errors 0 but found 1"},
        {"load lesson\nat 1 within 5 expect shown HUD/objectpanl",
         "lesson.scn:2: expected shown HUD/objectpanl but found hidden within 5 s (by 6 s)"},
        {"load lesson\nat 1 within 10 expect shown HUD/objectpanl\nat 5 expect shown HUD",
         "lesson.scn:3: time 5 had passed: a within line before it waited until 7 s"},
    };
    for (const Failure& failure : failures) {
        // A new engine for each row keeps the rows independent. The one expecting "no scene
        // loaded", for example, would fail on an engine where an earlier row had loaded a lesson.
        Headless run;
        EXPECT_EQ(firstLine(run.play(failure.script)), failure.report) << failure.script;
    }
}

TEST(ScenarioRunner, DriveHoldsTheControlsUntilChanged) {
    Headless run;
    // Taken once and read after each of the three runs, so it relies on the engine keeping the
    // same input object throughout.
    const DrivingInput& input = run.engine.service<DrivingInput>();
    // The order is throttle, steer, brake, handbrake. The two seconds after the drive line show
    // that the values hold without being repeated, and all of them are exact in a float, so plain
    // equality works.
    ASSERT_TRUE(run.play("load lesson\nat 1 drive 0.5 -0.25 0.75 1\nuntil 3").ok());
    EXPECT_EQ(input.throttle(), 0.5f);
    EXPECT_EQ(input.steer(), -0.25f);
    EXPECT_EQ(input.brake(), 0.75f);
    EXPECT_TRUE(input.handBrake());
    ASSERT_TRUE(run.play("load lesson\nat 1 drive 1 0\nuntil 2\nautopilot off").ok());
    EXPECT_EQ(input.throttle(), 0.0f) << "autopilot off lets go of every control";
    // Brake and handbrake may be left out and then count as 0 and off.
    ASSERT_TRUE(run.play("load lesson\nat 1 drive 1 0.5").ok());
    EXPECT_EQ(input.throttle(), 1.0f);
    EXPECT_EQ(input.brake(), 0.0f);
    EXPECT_FALSE(input.handBrake());
}

TEST(ScenarioRunner, AFailureShowsTheLastTenTraceEvents) {
    Headless run;
    std::string script = "load lesson\n";
    for (int i = 0; i < 15; ++i) script += "store int n " + std::to_string(i) + "\n";
    script += "expect store int n 3\n";
    const Status status = run.play(script);
    ASSERT_FALSE(status.ok());
    std::istringstream report(status.error().message);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(report, line)) lines.push_back(line);
    // The failure, the heading and ten events. Of the values 0 to 14 the last ten are 5 to 14,
    // oldest first.
    ASSERT_EQ(lines.size(), 12u) << status.error().message;
    EXPECT_EQ(lines[0], "lesson.scn:17: expected store int n 3 but found 14");
    EXPECT_EQ(lines[1], "last trace events:");
    EXPECT_EQ(lines[2], "  {\"t\":0.0,\"frame\":0,\"ev\":\"store\",\"key\":\"n\",\"type\":\"int\",\"value\":5}");
    EXPECT_EQ(lines[11], "  {\"t\":0.0,\"frame\":0,\"ev\":\"store\",\"key\":\"n\",\"type\":\"int\",\"value\":14}");
}

TEST(ScenarioRunner, StaticsSurviveASceneLoadWhileTheOldScenesObjectsAndRoutinesEnd) {
    Headless run;
    std::ostringstream trace;
    const Status status = run.play(
        "static fixture.level 3\n"
        "static fixture.homecal true\n"
        "load lesson\n"
        "at 1 expect routine Lessons intro running\n"
        "at 2 press HUD/nextbtn\n"
        "at 2.1 expect scene menu\n"
        "expect absent HUD/objectpanl\n"
        "expect absent Lessons\n"
        "expect shown Title\n"
        "expect static fixture.level 4\n"
        "expect static fixture.homecal true\n"
        "until 8\n",
        &trace);
    ASSERT_TRUE(status.ok()) << status.error().message;
    // The intro would have shown the panel at 7 s had its run outlived its scene; after the
    // load, nothing of the old scene shows up in the trace again.
    const std::string text = trace.str();
    // The press lands on frame 120, at 2 s, and the menu loads on the next one, 121 / 60 =
    // 2.01666... s. That is why the script looks for the new scene at 2.1 and not at 2.
    const auto load = text.find("{\"t\":2.0166666666666666,\"frame\":121,\"ev\":\"load\","
                                "\"scene\":\"menu\"}\n");
    ASSERT_NE(load, std::string::npos) << text;
    // Searched from the start, as the scene is left long before the panel's 7 s, while the script
    // runs on to 8 s to give a surviving routine time to show it.
    EXPECT_EQ(text.find("\"ev\":\"show\""), std::string::npos) << text;
    // Searched only from the load onwards, since events of the old scene may rightly name its
    // objects before that.
    EXPECT_EQ(text.find("Lessons", load), std::string::npos) << text;
    EXPECT_EQ(text.find("HUD/", load), std::string::npos) << text;
}

TEST(ScenarioRunner, WithinChecksAfterEveryFrameAndGoesOnFromTheFrameItHeld) {
    Headless run;
    ASSERT_TRUE(run.play("load lesson\n"
                         "at 1 within 10 expect shown HUD/objectpanl\n"
                         "expect routine Lessons intro running\n")
                    .ok());
    // Frame 420 is 7 s, not the 11 s the line allowed. The next expectation is checked on that
    // same frame, with no wait for the rest of the limit.
    EXPECT_EQ(run.engine.frame(), 420u);

    Headless already;
    ASSERT_TRUE(already.play("load lesson\nat 7 within 30 expect shown HUD/objectpanl\n").ok());
    EXPECT_EQ(already.engine.frame(), 420u) << "an expectation that holds waits for no frame";

    Headless timedOut;
    ASSERT_FALSE(timedOut.play("load lesson\nat 1 within 5 expect shown HUD/objectpanl\n").ok());
    EXPECT_EQ(timedOut.engine.frame(), 360u) << "it gives up on the first frame ending at 6 s";
}

TEST(ScenarioRunner, StartsEveryRunFromFreshStatics) {
    // Set directly, not by a script. The static belongs to the whole process, so without a reset a
    // value left by one test would show up in the next.
    FixtureState::level = 9;
    Headless run;
    EXPECT_TRUE(run.play("expect static fixture.level 0").ok());
}

TEST(ScenarioRunner, FrozenGameTimeIsAFailureNotAHang) {
    Headless run;
    // At scale 0 frames still run but game time does not advance, so waiting for 1 s by running
    // frames would never end. Both "at" and "within" have to notice this.
    run.engine.setTimeScale(0.0);
    EXPECT_EQ(firstLine(run.play("load lesson\nat 1 expect shown HUD")),
              "lesson.scn:2: game time stands still (time scale 0) at 0 s, so 1 s is never "
              "reached");
    EXPECT_EQ(firstLine(run.play("load lesson\nwithin 2 expect shown HUD/objectpanl")),
              "lesson.scn:2: game time stands still (time scale 0) at 0 s, so 2 s is never "
              "reached");
}

TEST(ScenarioRunner, TheSameScriptWritesTheSameTraceByteForByte) {
    // The name holds a two-byte UTF-8 letter, so text outside ASCII is part of the comparison. The
    // hex escape ends where it should because the "l" after it is not a hex digit.
    const std::string script =
        "store int coins 700\n"
        "load lesson\n"
        "at 7.25 type HUD/name \"\xC3\x89lodie\"\n"
        "at 8 enter Route/end\n"
        "at 9.5 press HUD/nextbtn\n"
        "until 12\n";
    // Named for this process: other runs of the suite may play the same script meanwhile.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string own = std::to_string(::getpid());
    const std::filesystem::path files[] = {folder / ("velorin-determinism-a-" + own + ".jsonl"),
                                           folder / ("velorin-determinism-b-" + own + ".jsonl")};
    for (const auto& file : files) {
        Headless run;
        // Binary mode keeps line ends as written. The stream closes at the end of each pass, so
        // both files are complete on disk before they are read back.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(run.play(script, &out).ok());
    }
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string first = bytes(files[0]);
    // Two empty traces would also be equal, so this makes sure there is something to compare.
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(first, bytes(files[1]));
    for (const auto& file : files) std::filesystem::remove(file);
}

// A car that leaves only events behind: a reminder and an advert when its scene starts, a
// drag and an engine volume when held, a drag when released.
class Brake : public BehaviourClass<Brake> {
public:
    // Built once, on the first call. The operation names given here are what scripts use after the
    // class name, as in "call car/1 Brake.hold".
    static const ClassInfo& describe() {
        static const ClassInfo info = ClassBuilder<Brake>("Brake")
                                          .operation<&Brake::hold>("hold")
                                          .operation<&Brake::release>("release")
                                          .build();
        return info;
    }
    // Emits two events of different kinds, so one call adds one to the drag count and one to the
    // enginevolume count.
    void hold() {
        engine().emit("enginevolume", {{"obj", object().path()}, {"value", 0.0}});
        engine().emit("drag", {{"obj", object().path()}, {"value", 5.5}});
    }
    void release() { engine().emit("drag", {{"obj", object().path()}, {"value", 0.0}}); }

protected:
    // Runs again for each load, as every load builds a new Brake. The scripts look for these
    // events just after a load, once a frame has run.
    void onStart() override {
        engine().emit("notify", {{"phase", "send"}, {"title", "Hey! Come back!"}});
        engine().emit("advert", {{"call", "show_interstitial"}});
    }
};

// Empty for a run that passed, so callers check the size before indexing and a wrongly passing
// script fails there.
std::vector<std::string> reportLines(const Status& status) {
    std::vector<std::string> lines;
    if (status) return lines;
    std::istringstream report(status.error().message);
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    return lines;
}

// The runner on a one-car scene "road".
struct RoadRun {
    RoadRun() {
        ClassRegistry::shared().add<Brake>();
        // The scene name is ignored, so any "load" succeeds and builds the same scene. The
        // argument is evaluated first: "car" is created, then "1" beneath it, which gives the path
        // car/1.
        engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
            scene.create("1", &scene.create("car")).add<Brake>();
            return {};
        });
    }
    Status play(std::string_view text) {
        const Result<Script> script = parseScript(text, "road.scn", testing::fixtureStatics());
        if (!script) return script.error();
        // No trace stream is given, so the event counts these tests read cannot depend on one
        // being written.
        return ScenarioRunner(engine, testing::fixtureGame(), nullptr).run(script.value());
    }
    Engine engine;
};

TEST(ScenarioRunner, CountsEventsSinceTheLastLoadWithoutATraceFile) {
    RoadRun run;
    // Each load sets the counts back to 0: the store event before the first load is gone after it,
    // and the second load leaves one advert, not two. Two holds and a release give 3 drags, 2 of
    // them with value 5.5. Values match as a whole, so 5 does not find 5.5, and a field the event
    // lacks matches nothing, even when asked for 0.
    const Status status = run.play(
        "store int coins 5\n"
        "expect events 1 store key=coins type=int value=5\n"
        "load road\n"
        "expect events 0 store\n"
        "at 0.01 expect events 1 advert call=show_interstitial\n"
        "expect events 1 notify phase=send title=\"Hey! Come back!\"\n"
        "at 1 call car/1 Brake.hold\n"
        "call car/1 Brake.hold\n"
        "expect events 2 drag obj=car/1 value=5.5\n"
        "expect events 0 drag value=5\n"
        "expect events 2 enginevolume value=0\n"
        "at 2 call car/1 Brake.release\n"
        "expect events 1 drag obj=car/1 value=0\n"
        "expect events 3 drag\n"
        "expect events 0 drag nosuchfield=0\n"
        "at 3 load road\n"
        "expect events 0 drag\n"
        "at 3.1 expect events 1 advert\n");
    EXPECT_TRUE(status.ok()) << status.error().message;
}

TEST(ScenarioRunner, AWrongEventCountShowsBothCountsAndTheLastTenEventsOfItsKind) {
    RoadRun run;
    std::string script = "load road\n";
    for (int i = 0; i < 12; ++i) script += "at " + std::to_string(i + 1) + " call car/1 Brake.hold\n";
    script += "call car/1 Brake.release\nexpect events 3 drag value=5.5\n";
    const Status status = run.play(script);
    const std::vector<std::string> lines = reportLines(status);
    ASSERT_GE(lines.size(), 13u) << status.error().message;
    EXPECT_EQ(lines[0], "road.scn:15: expected events 3 drag value=5.5 but found 12");
    EXPECT_EQ(lines[1], "last drag events since the last load:");
    // There are 13 drags, the 12 holds and the release, so the last ten begin with the fourth
    // hold, at 4 s. The release closes the list although its value is 0: events are listed by
    // kind, whether or not they match the fields asked for.
    EXPECT_EQ(lines[2], "  {\"t\":4.0,\"frame\":240,\"ev\":\"drag\",\"obj\":\"car/1\",\"value\":5.5}");
    EXPECT_EQ(lines[11], "  {\"t\":12.0,\"frame\":720,\"ev\":\"drag\",\"obj\":\"car/1\",\"value\":0}");
    EXPECT_EQ(lines[12], "last trace events:");
}

TEST(ScenarioRunner, AnEventCountWithNothingOfItsKindSaysSo) {
    RoadRun run;
    // Nothing here emits a url event, so the heading ends in "none" and has no list below it.
    const std::vector<std::string> lines = reportLines(run.play("load road\nexpect events 1 url"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "road.scn:2: expected events 1 url but found 0");
    EXPECT_EQ(lines[1], "last url events since the last load: none");
}

}  // namespace
}  // namespace velorin
