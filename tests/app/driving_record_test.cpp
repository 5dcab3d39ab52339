// The driving record outlives the game: a lesson lost in one run of the game is on the menu's
// Your driving panel in the next, from the store on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Writes the script into the folder and runs it with the data folder beside it. Calls given the
// same folder share one store, which is how the second game sees the first. The err argument is
// overwritten by each call, so a failed check prints the text of its own run.
int sim(const fs::path& folder, const std::string& name, const std::string& script,
        std::string& err) {
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it is read.
    std::ofstream(folder / name) << script;
    std::ostringstream out, errors;
    const std::vector<std::string> args = {"sim", (folder / name).string(), "--data-dir",
                                           (folder / "data").string()};
    const int status = runCommandLine(args, out, errors);
    err = errors.str();
    return status;
}

TEST(DrivingRecord, ALessonLostInOneGameIsOnThePanelInTheNext) {
    const fs::path folder = fs::temp_directory_path() / ("velorin-record-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string err;
    // Level 38 is lesson 9 of mode 4: 38 / 10 = 3 and 38 % 10 = 8, both counted from zero. The
    // count of 6 checked here is what the panel must repeat in the next run.
    ASSERT_EQ(sim(folder, "lose.scn",
                  "static mainmenu.levlno 38\nload gameplay\nat 0.5 autopilot route break hit\n"
                  "at 100 expect store int coach.mistakes.obstacle 6\n",
                  err),
              kExitOk)
        << err;
    // One lost run gives a history of a single 6, and no second kind of mistake, so row 1 stays
    // empty.
    ASSERT_EQ(sim(folder, "menu.scn",
                  "load mainmenu\nat 1 press Menu/menupanl/driving\n"
                  "expect text Driving/drivingpanl/rows/0 \"Obstacle: 6 times   last runs 6   steady\"\n"
                  "expect text Driving/drivingpanl/rows/1 \"\"\n"
                  "expect text Driving/drivingpanl/fewest \"Fewest stars:  Lesson 9 of mode 4 not passed\"\n"
                  "expect text Driving/drivingpanl/retry \"Retry Lesson 9 of mode 4: Obstacle broken 6 times\"\n"
                  "expect store string coach.recent.obstacle \"6\"\n",
                  err),
              kExitOk)
        << err;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace velorin
