/*
 * Runs whole `velorin` command lines inside the test process and checks their exit status and
 * error text. velorinWith joins the window's options and its run function to the shared command
 * line, so an option may stand before or after a command. The fixture gives each test a new folder
 * with a small script in it. The commands run for real on that folder, so the files they leave, or
 * do not leave, count as evidence too.
 */
#include "desktop/desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "desktop/desktop_options.h"
#include "platform/store/data_folder_lock.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// What the program prints to its normal output is collected but not kept.
struct Outcome {
    int status;
    std::string err;
};

// `velorin ARGS` as the program runs it, with the window's options on the main command.
Outcome velorinWith(const std::vector<std::string>& args) {
    // Both functions below refer to this one object: the first has the parser fill it, the second
    // reads it when the window is to run. It must outlive the call to runCommandLine.
    DesktopOptions options;
    std::ostringstream out, err;
    const WindowCommand window{[&options](CLI::App& app) { addDesktopOptions(app, options); },
                               [&options, &out, &err] { return runDesktop(options, out, err); }};
    const int status = runCommandLine(args, out, err, &window);
    return {status, err.str()};
}

// The process id in the folder's name keeps test processes running side by side apart. SetUp still
// clears the folder first, in case an earlier process with the same id left one.
class DesktopCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The unnamed stream closes at the end of the statement, so the script is complete on disk
        // before a command reads it.
        std::ofstream(script_) << "store int coins 700\nuntil 0.1\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    const fs::path folder_ = fs::temp_directory_path() / ("velorin-desktop-" + std::to_string(getpid()));
    // Built from folder_, so it must stay declared after it.
    const fs::path script_ = folder_ / "coins.scn";
};

// An option written before the command means what it means after it, or is refused; it is
// never silently dropped.
TEST_F(DesktopCommandLine, OptionsBeforeACommandAreTakenOrRefused) {
    const fs::path data = folder_ / "data";
    const Outcome stored = velorinWith({"--data-dir", data.string(), "sim", script_.string()});
    EXPECT_EQ(stored.status, kExitOk) << stored.err;
    // The store file in the named folder proves that sim took the option written before it.
    EXPECT_TRUE(fs::exists(data / "store.sqlite"));

    // The first script loads no scene. This one does, so the content folder is needed and its
    // wrong path turns up in the error.
    std::ofstream(script_) << "load start\n";
    const Outcome content = velorinWith({"--content", "/nonexistent", "sim", script_.string()});
    EXPECT_EQ(content.status, kExitFailure);
    EXPECT_NE(content.err.find("/nonexistent"), std::string::npos) << content.err;

    // A relative path: the test has to run from the folder that holds content.
    const Outcome checked = velorinWith({"--content", "content", "check"});
    EXPECT_EQ(checked.status, kExitOk) << checked.err;

    const struct {
        std::vector<std::string> args;
        const char* said;
    } refused[] = {
        {{"--content", "content", "check", "content"}, "given both before and after check"},
        {{"--data-dir", data.string(), "replay", "r.rec"}, "replay does not take it"},
        {{"--windowed", "800x600", "sim", script_.string()}, "--windowed is an option of the game window"},
        {{"--data-dir", "a", "sim", script_.string(), "--data-dir", "b"}, "given both before and after"},
        {{"--data-dir", data.string(), "check"}, "--data-dir is an option of the game window"},
        {{"--content", "content", "trace-summary", "t.jsonl"}, "trace-summary does not take it"},
        {{"--data-dir", ""}, "needs a folder"},
    };
    for (const auto& c : refused) {
        const Outcome outcome = velorinWith(c.args);
        EXPECT_EQ(outcome.status, kExitUsage) << c.said;
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    }
}

TEST_F(DesktopCommandLine, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    const fs::path data = folder_ / "data";
    // The lock is held until the test ends, standing in for a first game that is still running.
    const Result<DataFolderLock> first = DataFolderLock::take(data);
    ASSERT_TRUE(first.ok());
    const Outcome second = velorinWith({"--data-dir", data.string()});
    EXPECT_EQ(second.status, kExitFailure);
    EXPECT_NE(second.err.find("velorin: The game is already running on the saved data in " + data.string()),
              std::string::npos)
        << second.err;
    // The lock is tried before the store is opened, so a refused game leaves no file behind.
    EXPECT_FALSE(fs::exists(data / "store.sqlite"));
}

TEST_F(DesktopCommandLine, AFolderGivenAsTheScriptIsOneClearMessageAndOpensNoWindow) {
    const Outcome outcome = velorinWith({"--script", folder_.string(), "--data-dir", (folder_ / "data").string()});
    EXPECT_EQ(outcome.status, kExitFailure);
    // The whole text is compared, so a second message would fail the test.
    EXPECT_EQ(outcome.err, "velorin: " + folder_.string() + " is a folder, not a file\n");
}

}  // namespace
}  // namespace velorin
