#include "app/lesson_content.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/json_text.h"

namespace velorin::lessons {

namespace {
// A strip's lane is left of its centre.
constexpr double kLaneX = -2.2;
// When each first-mode lesson's introduction hands the car over; the other modes begin at once.
constexpr double kIntroductions[kLevelsPerMode] = {7, 13, 13, 19.5, 10, 11, 9, 9, 6, 2};
constexpr double kStartsAtOnce = 0.1;
constexpr int kOpenRoadMode = 2;
}  // namespace

std::filesystem::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

bool onTheTown(int level) {
    std::ifstream file(contentFolder() / "scenes" / "gameplay" / ("level" + std::to_string(level) + ".json"));
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return text.find("\"drivingroute\"") != std::string::npos;
}

double drivingBegins(int level) {
    return level < kLevelsPerMode ? kIntroductions[level] : kStartsAtOnce;
}

std::string carefulDrive(int level) {
    if (!onTheTown(level)) return "autopilot " + shortestDecimal(kStripSpacing * level + kLaneX);
    // The open road's limits go up to 80: there the driver goes as fast as each one allows.
    return level / kLevelsPerMode == kOpenRoadMode ? "autopilot route 90" : "autopilot route";
}

}  // namespace velorin::lessons
