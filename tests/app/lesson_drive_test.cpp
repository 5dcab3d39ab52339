// Every lesson of the real content, driven from its start marker to its end by the autopilot
// through the scenario language, with real physics: the markers are entered by their trigger
// volumes, as a player's car enters them. A lesson laid on the town is driven along its route;
// one still on its own straight strip, along the strip's lane.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_wiring.h"
#include "app/lesson_content.h"
#include "app/json_text.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using lessons::carefulDrive;
using lessons::contentFolder;
using lessons::drivingBegins;
using lessons::kLevelsPerMode;
using lessons::onTheTown;

// The road is about 220 m long: at 30 km/h a lesson takes under half a minute; the completion
// sequences take 8 s at most.
constexpr double kLongestDrive = 40;
constexpr double kLongestCompletion = 10;
// A route through the town, with its stops and waits, takes up to four minutes (the open
// road's long drive, through the village to the turning place and back).
constexpr double kLongestRoute = 230;
// A route's car stops within a car's length or two of where its end marker stood.
constexpr float kNearTheEnd = 12;
constexpr const char* kLessonEnds[] = {"finish", "complete", "lvlcomplete", "endM4"};
// The end of the road: past its end marker, short of the wall behind it, between the edge lines.
constexpr float kRoadEndZ = 110;
constexpr float kHalfRoad = 4.7f;
constexpr int kVehicleSlots = 4;
constexpr const char* kCompletionPanels[] = {"Rules/completapnl", "Rules/completepnl2",
                                             "Rules/completapn3", "Rules/completapn4"};

std::string lessonScript(int level) {
    const std::string n = std::to_string(level);
    const double begins = drivingBegins(level);
    const bool route = onTheTown(level);
    std::string script = "store int coins 250\nstatic mainmenu.levlno " + n + "\nload gameplay\n";
    if (level < kLevelsPerMode)
        script += "at " + shortestDecimal(begins - 0.05) + " expect hidden HUD/objectpanl\n";
    script += "at " + shortestDecimal(begins) + " expect shown HUD/objectpanl\n";
    script += carefulDrive(level) + "\n";
    const double drive = route ? kLongestRoute : kLongestDrive;
    script += "at " + shortestDecimal(begins + drive) + " expect store int Level" + n + " 1\n";
    script += "expect store int coins 750\nexpect hidden Rules/Failpanel\n";
    script += "at " + shortestDecimal(begins + drive + kLongestCompletion) +
              " expect shown " + kCompletionPanels[level / kLevelsPerMode] + "\n";
    script += "expect errors 0\n";
    return script;
}

// The game time of the trace line that wrote `key`, or a negative number when none did.
double timeWritten(const std::string& trace, const std::string& key) {
    std::istringstream lines(trace);
    const std::string wanted = "\"ev\":\"store\",\"key\":\"" + key + "\"";
    for (std::string line; std::getline(lines, line);)
        if (line.find(wanted) != std::string::npos)
            return std::stod(line.substr(line.find(':') + 1));
    return -1;
}

// The shown vehicle of the lesson, or null.
const Object* placedVehicle(Engine& engine) {
    for (int slot = 0; slot < kVehicleSlots; ++slot) {
        const Object* car = engine.scene()->find("car/" + std::to_string(slot));
        if (car && car->active()) return car;
    }
    return nullptr;
}

// Where the lesson's end marker stands before anyone drives into it.
std::optional<Vec3> lessonEnd(int level) {
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    if (!content.ok()) return std::nullopt;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    if (!engine.loadSceneNow("gameplay").ok()) return std::nullopt;
    const Object* root = engine.scene()->find("level" + std::to_string(level));
    if (!root) return std::nullopt;
    for (const Object* child : root->children())
        for (const char* tag : kLessonEnds)
            if (child->tag() == tag) return child->worldPosition();
    return std::nullopt;
}

class LessonDrive : public ::testing::TestWithParam<int> {};

TEST_P(LessonDrive, TheAutopilotDrivesTheLessonFromItsStartToItsEnd) {
    const int level = GetParam();
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    ASSERT_TRUE(content.ok()) << content.error().message;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    const std::string text = lessonScript(level);
    const Result<Script> script = parseScript(text, "lesson.scn", gameStatics());
    ASSERT_TRUE(script.ok()) << script.error().message;

    std::ostringstream trace;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, &trace);
    const Status played = runner.run(script.value());
    ASSERT_TRUE(played.ok()) << played.error().message << "\nscript:\n" << text;

    // Driven the whole road, not put at its end.
    const double drive = timeWritten(trace.str(), "Level" + std::to_string(level)) -
                         drivingBegins(level);
    RecordProperty("drivingSeconds", shortestDecimal(drive));
    // The shortest road, 150 m, takes 18 s at 30 km/h.
    EXPECT_GT(drive, 15.0);
    // On its wheels on the road the whole way, and at its end now.
    const Object* car = placedVehicle(engine);
    ASSERT_NE(car, nullptr);
    const Vec3 at = car->worldPosition();
    if (onTheTown(level)) {
        const std::optional<Vec3> end = lessonEnd(level);
        ASSERT_TRUE(end.has_value());
        EXPECT_LT(std::hypot(at.x - end->x, at.z - end->z), kNearTheEnd);
    } else {
        EXPECT_NEAR(at.x, lessons::kStripSpacing * level, kHalfRoad);
        EXPECT_GT(at.z, kRoadEndZ);
    }
    EXPECT_GT(at.y, 0.3f);
    EXPECT_LT(at.y, 1.2f);
    EXPECT_GT(rotate(car->worldRotation(), {0, 1, 0}).y, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LessonDrive, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace velorin
