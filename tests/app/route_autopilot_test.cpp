// The route autopilot through a small town (tests/app/route_town): from the east arm of a T
// junction with stop lines, right into its stem, round the turning circle at its far end, back
// and right again, with real physics, as the poses in the trace show.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"

namespace velorin {
namespace {

struct Pose {
    double t, x, z, yaw, kmh;
};

double field(const std::string& line, const std::string& key) {
    return std::stod(line.substr(line.find("\"" + key + "\":") + key.size() + 3));
}

std::filesystem::path sourceFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return source ? source : ".";
}

std::filesystem::path townFolder() { return sourceFolder() / "tests" / "app" / "route_town"; }

// Plays `script` in the town of `content` with a pose every half second and returns the poses.
std::vector<Pose> drive(const std::string& script, const std::string& name,
                        const std::filesystem::path& content = townFolder()) {
    // Named for this process: other runs of the suite may drive the same routes meanwhile.
    const auto folder = std::filesystem::temp_directory_path();
    const std::string own = name + "-" + std::to_string(::getpid());
    const std::string scriptFile = (folder / (own + ".scn")).string();
    const std::string traceFile = (folder / (own + ".jsonl")).string();
    std::ofstream(scriptFile) << script;
    std::ostringstream out, err;
    const std::vector<std::string> args = {"sim", scriptFile, "--content", content.string(),
                                           "--trace", traceFile, "--trace-poses", "0.5"};
    EXPECT_EQ(runCommandLine(args, out, err), kExitOk) << err.str();
    std::vector<Pose> poses;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"ev\":\"pose\"") != std::string::npos)
            poses.push_back({field(line, "t"), field(line, "x"), field(line, "z"), field(line, "yaw"),
                             field(line, "kmh")});
    std::filesystem::remove(scriptFile);
    std::filesystem::remove(traceFile);
    return poses;
}

// The headings the car holds at speed in turn, to the nearest quarter turn (0 is +z, -90 is -x).
std::vector<int> headings(const std::vector<Pose>& poses) {
    std::vector<int> settled;
    for (const Pose& pose : poses) {
        const int quarter = static_cast<int>(std::lround(pose.yaw / 90)) * 90;
        const int heading = quarter == -180 ? 180 : quarter;
        // Round the turning circle it is slower than on the roads.
        if (std::abs(pose.yaw - quarter) > 3 || pose.kmh < 20) continue;
        if (settled.empty() || settled.back() != heading) settled.push_back(heading);
    }
    return settled;
}

// Seconds the car stood still within `radius` metres of (x, z).
double stoodNear(const std::vector<Pose>& poses, double x, double z, double radius) {
    double stood = 0;
    for (const Pose& pose : poses)
        if (std::abs(pose.kmh) < 0.5 && std::hypot(pose.x - x, pose.z - z) < radius) stood += 0.5;
    return stood;
}

TEST(RouteAutopilot, TurnsStopsAndTurnsRoundAlongTheLessonsRoute) {
    const std::vector<Pose> poses = drive("load town\nat 0.5 autopilot route 30\nuntil 100\n", "route-obey");
    ASSERT_FALSE(poses.empty());
    // West along the arm, right to the south, round to the north, right to the west.
    EXPECT_EQ(headings(poses), (std::vector<int>{-90, 180, 0, -90}));
    // It stands at the stop line on both approaches to the junction for the rule's 3 s.
    EXPECT_GE(stoodNear(poses, 13.6, 98.4, 3), 3);
    EXPECT_GE(stoodNear(poses, -1.6, 86.4, 3), 3);
    // In its lane on the straights, never over what it was asked, and at the west end at last.
    for (const Pose& pose : poses) {
        EXPECT_LT(pose.kmh, 31.5) << pose.t;
        if (pose.z > 20 && pose.z < 80) {
            EXPECT_NEAR(std::abs(pose.x), 1.625, 0.3) << pose.t;
        }
    }
    EXPECT_LT(poses.back().x, -100);
    EXPECT_NEAR(poses.back().z, 98.375, 0.3);
}

TEST(RouteAutopilot, TurnsAndTurnsRoundOnTheGamesOwnStreets) {
    // The lessons' own routes through the game's town, as their route scripts drive them.
    const auto routeOf = [](const std::string& lesson) {
        std::ifstream in(sourceFolder() / "tests" / "scenarios" / "lessons" / (lesson + "_route.scn"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The training ground's last lesson: north up the side road, right at the T, left at the
    // crossroads further on.
    EXPECT_EQ(headings(drive(routeOf("level09"), "town-level09", sourceFolder() / "content")),
              (std::vector<int>{0, 90, 0}));
    // The city's cul-de-sac: north into it, round its turning circle, back south and left at
    // the crossroads.
    EXPECT_EQ(headings(drive(routeOf("level37"), "town-level37", sourceFolder() / "content")),
              (std::vector<int>{0, 180, 90}));
}

TEST(RouteAutopilot, BreakingTheStopRuleDrivesThroughTheLines) {
    const std::vector<Pose> poses =
        drive("load town\nat 0.5 autopilot route break stop 30\nuntil 100\n", "route-stop");
    EXPECT_EQ(stoodNear(poses, 13.6, 98.4, 6), 0);
    EXPECT_EQ(stoodNear(poses, -1.6, 86.4, 6), 0);
    EXPECT_EQ(headings(poses), (std::vector<int>{-90, 180, 0, -90}));
}

TEST(RouteAutopilot, BreakingTheUTurnRuleWaitsBeforeTurningRound) {
    const std::vector<Pose> poses =
        drive("load town\nat 0.5 autopilot route break uturn 30\nuntil 120\n", "route-uturn");
    // At the turning circle's mouth it stands longer than the rule waits, then goes round.
    EXPECT_GE(stoodNear(poses, 1.7, -70.5, 3), 10);
    EXPECT_EQ(headings(poses), (std::vector<int>{-90, 180, 0, -90}));
}

TEST(RouteAutopilot, BreakingTheSpeedRuleDrivesOverTheLimit) {
    const std::vector<Pose> poses =
        drive("load town\nat 0.5 autopilot route break speed 30\nuntil 30\n", "route-speed");
    double fastest = 0;
    for (const Pose& pose : poses) fastest = std::max(fastest, pose.kmh);
    // The town's roads allow 50 km/h.
    EXPECT_GT(fastest, 60);
}

TEST(RouteAutopilot, ComesDownToALowerLimitBeforeItsSign) {
    // 80 km/h on the country road, 40 from z = 50 on: it is down to 40 by the village, and
    // breaking the speed rule it comes in well over it.
    const auto speedAtVillage = [](const std::string& breaks, const std::string& name) {
        const std::vector<Pose> poses =
            drive("load signs\nat 0.5 autopilot route " + breaks + "90\nuntil 25\n", name);
        double fastest = 0, atVillage = -1;
        for (const Pose& pose : poses) {
            if (pose.z < 40) fastest = std::max(fastest, pose.kmh);
            if (atVillage < 0 && pose.z >= 50) atVillage = pose.kmh;
        }
        EXPECT_GT(fastest, 70) << name;
        return atVillage;
    };
    const double kept = speedAtVillage("", "route-limit-kept");
    EXPECT_GT(kept, 30);
    EXPECT_LE(kept, 40);
    EXPECT_GT(speedAtVillage("break speed ", "route-limit-broken"), 55);
}

}  // namespace
}  // namespace velorin
