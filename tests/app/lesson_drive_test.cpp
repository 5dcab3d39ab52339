// Every lesson of the real content, driven from its start marker to its end by the autopilot
// through the scenario language, with real physics: the markers are entered by their trigger
// volumes, as a player's car enters them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_wiring.h"
#include "app/json_text.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

constexpr int kLevelsPerMode = 10;
// Each lesson's road runs along +z at x = 400 × level number; its lane is left of the centre.
constexpr double kLevelSpacing = 400;
constexpr double kLaneX = -2.2;
// When each first-mode lesson's introduction hands the car over; the other modes begin at once.
constexpr double kIntroductions[kLevelsPerMode] = {7, 13, 13, 19.5, 10, 11, 9, 9, 6, 2};
constexpr double kStartsAtOnce = 0.1;
// The road is about 220 m long: at 30 km/h a lesson takes under half a minute; the completion
// sequences take 8 s at most.
constexpr double kLongestDrive = 40;
constexpr double kLongestCompletion = 10;
// The end of the road: past its end marker, short of the wall behind it, between the edge lines.
constexpr float kRoadEndZ = 110;
constexpr float kHalfRoad = 4.7f;
constexpr int kVehicleSlots = 4;
constexpr const char* kCompletionPanels[] = {"Rules/completapnl", "Rules/completepnl2",
                                             "Rules/completapn3", "Rules/completapn4"};

std::filesystem::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

double drivingBegins(int level) {
    return level < kLevelsPerMode ? kIntroductions[level] : kStartsAtOnce;
}

std::string lessonScript(int level) {
    const std::string n = std::to_string(level);
    const double begins = drivingBegins(level);
    const double lane = kLevelSpacing * level + kLaneX;
    std::string script = "store int coins 250\nstatic mainmenu.levlno " + n + "\nload gameplay\n";
    if (level < kLevelsPerMode)
        script += "at " + shortestDecimal(begins - 0.05) + " expect hidden HUD/objectpanl\n";
    script += "at " + shortestDecimal(begins) + " expect shown HUD/objectpanl\n";
    script += "autopilot " + shortestDecimal(lane) + "\n";
    script += "at " + shortestDecimal(begins + kLongestDrive) + " expect store int Level" + n +
              " 1\n";
    script += "expect store int coins 750\nexpect hidden Rules/Failpanel\n";
    script += "at " + shortestDecimal(begins + kLongestDrive + kLongestCompletion) +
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
    EXPECT_GT(drive, 20.0);
    // On its wheels on the road the whole way, and at its end now.
    const Object* car = placedVehicle(engine);
    ASSERT_NE(car, nullptr);
    const Vec3 at = car->worldPosition();
    EXPECT_NEAR(at.x, kLevelSpacing * level, kHalfRoad);
    EXPECT_GT(at.z, kRoadEndZ);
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
