// All forty lessons played in order from a fresh store, as a player who passes every one goes:
// into the menu's level grid, the next lesson's button (which starts nothing while its lock
// shows), the lesson driven by a careful driver (the route autopilot on the town, the lane
// autopilot on a lesson still on its strip), home from the completion panel, and on. Every
// lesson ends with its completion key and 500 coins, every lesson on the town with no fail
// notice (a strip has no real junctions to obey); the grid opens one lesson at a time.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "app/game_wiring.h"
#include "app/json_text.h"
#include "app/lesson_content.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "platform/engine/engine.h"

namespace velorin {
namespace {

using lessons::carefulDrive;
using lessons::contentFolder;
using lessons::drivingBegins;
using lessons::kLevels;
using lessons::kLevelsPerMode;
using lessons::onTheTown;

// Time enough for the longest lesson on the town to reach its end, and for one on a strip.
constexpr double kLongestLesson = 300;
constexpr double kLongestStrip = 40;
// A lesson driven in the chain may meet its free-running signals at another moment of their
// cycle than when driven alone, and its completion sequence takes up to 8 s.
constexpr double kSignalCycleAndCompletion = 45;
// The menu: the play button slides the mode panel in within 2.1 s, and a level button loads
// the lesson 4 s after it is pressed.
constexpr double kModePanelIn = 2.2;
constexpr double kLoading = 4;
constexpr double kStep = 0.1;
constexpr int kReward = 500;
constexpr std::array<const char*, 4> kLevelPanels = {"Menu/levlpanl", "Menu/levlpanl2",
                                                     "Menu/levlpanl3", "Menu/levlpanl4"};
constexpr std::array<const char*, 4> kCompletionPanels = {"Rules/completapnl", "Rules/completepnl2",
                                                          "Rules/completapn3", "Rules/completapn4"};

std::string at(double seconds, const std::string& command) {
    return "at " + shortestDecimal(seconds) + " " + command + "\n";
}

// Plays `text` on a fresh engine of the real content; the trace, or the failure.
Result<std::string> play(const std::string& text, const std::string& name) {
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    if (!content.ok()) return content.error();
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    const Result<Script> script = parseScript(text, name, gameStatics());
    if (!script.ok()) return script.error();
    std::ostringstream trace;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, &trace);
    const Status played = runner.run(script.value());
    if (!played.ok()) return played.error();
    return trace.str();
}

// Seconds from the start of the lesson scene until the lesson is completed when driven alone
// (at most, on a strip), or a negative number when it never is.
double completionTime(int level) {
    const double begins = drivingBegins(level);
    if (!onTheTown(level)) return begins + kLongestStrip;
    const std::string text = "static mainmenu.levlno " + std::to_string(level) +
                             "\nload gameplay\n" + at(begins, carefulDrive(level)) +
                             "until " + shortestDecimal(begins + kLongestLesson) + "\n";
    const Result<std::string> trace = play(text, "lesson" + std::to_string(level) + ".scn");
    if (!trace.ok()) return -1;
    const std::string key = "\"ev\":\"store\",\"key\":\"Level" + std::to_string(level) + "\"";
    const std::size_t found = trace.value().find(key);
    if (found == std::string::npos) return -1;
    const std::size_t line = trace.value().rfind('\n', found);
    const std::size_t time = trace.value().find("\"t\":", line == std::string::npos ? 0 : line);
    return std::stod(trace.value().substr(time + 4));
}

// The lines that open the level grid of the lesson's mode, check its locks and press it.
std::string fromTheGrid(int level, double menuStarts) {
    const int mode = level / kLevelsPerMode;
    const std::string grid = kLevelPanels[static_cast<std::size_t>(mode)];
    const std::string entry = grid + "/Levels/" + std::to_string(level);
    std::string lines = at(menuStarts + kStep, "press Menu/menupanl/play");
    lines += at(menuStarts + kModePanelIn, "press Menu/moadepanl/mode" + std::to_string(mode + 1));
    lines += "expect hidden " + entry + "/lock\n";
    if (level % kLevelsPerMode != kLevelsPerMode - 1)
        lines += "expect shown " + grid + "/Levels/" + std::to_string(level + 1) + "/lock\n";
    lines += "press " + entry + "\n";
    lines += "expect static mainmenu.levlno " + std::to_string(level) + "\n";
    return lines;
}

TEST(AllLessons, PlayedInOrderFromAFreshStoreEachEndsCleanAndOpensTheNext) {
    std::string text = "load mainmenu\n";
    double menuStarts = 0;
    // The fail notices are counted over the whole run (it loads no scene itself), so they are
    // asked about only while every lesson so far was driven by a careful driver on its route;
    // a lesson still on its strip is driven along a lane, blind to its rules.
    bool carefulSoFar = true;
    for (int level = 0; level < kLevels; ++level) {
        const double alone = completionTime(level);
        ASSERT_GT(alone, 0) << "lesson " << level << " is not completed when driven alone";
        const std::string n = std::to_string(level);
        text += fromTheGrid(level, menuStarts);
        const double starts = menuStarts + kModePanelIn + kLoading;
        text += at(starts + kStep, "expect scene gameplay");
        text += at(starts + drivingBegins(level), carefulDrive(level));
        const double done = starts + alone + kSignalCycleAndCompletion;
        text += at(done, "expect store int Level" + n + " 1");
        text += "expect store int coins " + std::to_string(kReward * (level + 1)) + "\n";
        carefulSoFar = carefulSoFar && onTheTown(level);
        if (carefulSoFar) text += "expect events 0 show obj=Rules/failimage\n";
        text += "expect events 0 show obj=Rules/Failpanel\n";
        const std::string panel = kCompletionPanels[static_cast<std::size_t>(level / kLevelsPerMode)];
        text += "expect shown " + panel + "\npress " + panel + "/home\n";
        menuStarts = done + kStep;
        text += at(menuStarts, "expect scene mainmenu");
    }
    text += "expect store int coins " + std::to_string(kReward * kLevels) + "\nexpect errors 0\n";
    const Result<std::string> trace = play(text, "all_lessons.scn");
    EXPECT_TRUE(trace.ok()) << trace.error().message;
}

}  // namespace
}  // namespace velorin
