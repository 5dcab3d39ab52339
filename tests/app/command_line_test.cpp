/*
 * Runs the command line inside the test process, one argument list at a time, and checks the exit
 * status and the text left on the two output streams. Scripts, traces and data folders are made
 * under the temporary folder by small owning types that clean up when their scope ends; a store or
 * lock that must be let go earlier sits in an inner block. Where one run builds on another, they
 * meet through files: a trace or a shared data folder. The tests of the real content name it by a
 * relative path, so the working directory has to hold the content folder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/store/data_folder_lock.h"
#include "platform/store/store.h"

namespace velorin {
namespace {

// The members stay in this order because velorinWith fills them by position.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The arguments start at the subcommand, without a program name. Both streams are caught in
// memory, so a test can compare whole messages.
Outcome velorinWith(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// A file under the system's temporary folder, removed at the end of the test.
class TempFile {
public:
    // The name is used as given, so two files alive at the same time need different names. The
    // unnamed stream is destroyed at the end of its statement, which flushes and closes the file
    // before a test hands its path on.
    TempFile(std::string_view name, std::string_view text)
        : path_(std::filesystem::temp_directory_path() / name) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    // One object owns the path; a copy's destructor would remove the file while the first was
    // still using it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
public:
    // The process id keeps test processes that run side by side out of each other's folders.
    explicit TempDir(std::string_view name)
        : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
        // A process id can come round again, so leftovers of a run that never reached its
        // destructor are cleared first. Nothing happens when the folder is absent.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Another connection holding the store's write lock, as another program reading it would.
class StoreWriteLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write and block nobody. The check is an EXPECT because GoogleTest's ASSERT macros return
    // from the function, which a constructor does not allow.
    explicit StoreWriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // A copy would end the same transaction and close the same handle a second time.
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;
    // Nothing was written in the transaction, so the COMMIT only gives up the lock and leaves the
    // data as it was.
    ~StoreWriteLock() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Each row pairs an argument list with a phrase that its help must print on the output stream. The
// empty list counts as asking for help, not as a usage error.
TEST(CommandLine, HelpIsEverywhereAndExitsZero) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{}, "EXIT STATUS"},
        {{"--help"}, "ENVIRONMENT"},
        {{"sim", "--help"}, "SCRIPT LANGUAGE"},
        {{"sim", "-h"}, "--frame-time"},
        // A window's recordings hold two lines that sim's own never do.
        {{"sim", "--help"}, "clock NOW PHYSICS"},
        {{"replay", "--help"}, "[*COUNT] TICKS"},
        {{"check", "--help"}, "PATH"},
        {{"trace-summary", "--help"}, "FILE"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = velorinWith(c.args);
        EXPECT_EQ(outcome.status, kExitOk) << c.mentions;
        EXPECT_NE(outcome.out.find(c.mentions), std::string::npos) << outcome.out;
    }
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// The scene count is part of the prefix: a scene added to or dropped from the content changes the
// expected text.
TEST(CommandLine, TheGamesOwnContentChecksCleanWithEverySceneItLoads) {
    const Outcome outcome = velorinWith({"check", "content"});
    EXPECT_EQ(outcome.status, kExitOk) << outcome.out;
    EXPECT_EQ(outcome.out.rfind("ok: 4 scenes, ", 0), 0u) << outcome.out;
}

// The script and trace names here belong to no file the test makes, so the arguments must be
// refused as usage before a missing file can turn the result into kExitFailure. The nan rows
// matter because every ordered comparison with nan is false: a check that only refuses values at
// or below zero would let it through.
TEST(CommandLine, AWrongCommandLineIsAUsageError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"drive"},
        {"sim"},
        {"sim", "a.scn", "--frame-time", "0"},
        {"sim", "a.scn", "--frame-time", "fast"},
        {"sim", "a.scn", "--trace"},
        {"sim", "a.scn", "--trace-poses", "0"},
        {"sim", "a.scn", "--trace-poses", "often"},
        {"sim", "a.scn", "--trace-poses", "nan"},
        {"sim", "a.scn", "--frame-time", "nan"},
        {"sim", "a.scn", "--frame-time", "inf"},
        {"sim", "a.scn", "--data-dir", ""},
        {"trace-summary"},
        {"trace-summary", "a", "b"},
    };
    for (const auto& args : cases) {
        const Outcome outcome = velorinWith(args);
        EXPECT_EQ(outcome.status, kExitUsage) << args.size() << " " << outcome.err;
        EXPECT_FALSE(outcome.err.empty());
    }
}

TEST(CommandLine, SimFailsOnAMissingScriptAndListsEveryParseError) {
    // The command line is well formed here and only the file is absent, so the status is a failure
    // and not a usage error.
    EXPECT_EQ(velorinWith({"sim", "/nonexistent/lesson.scn"}).status, kExitFailure);
    const TempFile script("velorin-cli-bad.scn", "load start\nat x press A\nexpect nothing\n");
    const Outcome outcome = velorinWith({"sim", script.path()});
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_EQ(outcome.err,
              script.path() + ":2: expected a time in seconds, found \"x\"\n" + script.path() +
                  ":3: expected what to expect: shown, hidden, absent, text, store, scene, "
                  "static, routine, near, lit, dark, errors or events, found \"nothing\"\n");
}

TEST(CommandLine, SimRunsAScriptAndWritesItsTrace) {
    const TempFile script("velorin-cli-good.scn",
                          "store int coins 700\nstatic mainmenu.levlno 12\nuntil 1\n"
                          "expect store int coins 700\nexpect static mainmenu.levlno 12\n");
    // Made empty beforehand so that its destructor removes whatever the run writes to that path.
    const TempFile trace("velorin-cli-good.jsonl", "");
    const Outcome outcome = velorinWith({"sim", script.path(), "--trace", trace.path()});
    EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
    const Outcome summary = velorinWith({"trace-summary", trace.path()});
    EXPECT_EQ(summary.status, kExitOk) << summary.err;
    // The summary is this one line and no more: the static setting and the two expectations that
    // hold add nothing to it. The store command comes before the first frame, hence time 0 and
    // frame 0.
    EXPECT_EQ(summary.out, "   0.000s  #0     store        key=\"coins\" type=\"int\" value=700\n");
}

// The pose lines of a trace, in order.
std::vector<std::string> poseLines(const std::string& path) {
    // A file that cannot be opened gives no lines, so the result is empty and the caller's count
    // check fails.
    std::ifstream in(path);
    std::vector<std::string> poses;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"ev\":\"pose\"") != std::string::npos) poses.push_back(line);
    return poses;
}

// The key must be present in the line. The 3 covers two quotes and a colon: for key x the number
// starts 1 + 3 = 4 characters after the match, and stod stops at the comma, so "x":12.5,"y" gives
// 12.5.
double fieldOf(const std::string& line, const std::string& key) {
    return std::stod(line.substr(line.find("\"" + key + "\":") + key.size() + 3));
}

TEST(CommandLine, SimTracesWhereTheDrivenCarGoesEveryIntervalOfGameTime) {
    // A city lesson begins at once: full throttle from the start marker.
    const TempFile script("velorin-cli-poses.scn",
                          "static mainmenu.levlno 10\nload gameplay\nat 0.5 drive 1 0\n"
                          "until 4.01\n");
    const TempFile trace("velorin-cli-poses.jsonl", "");
    // The last argument is the interval between poses in seconds of game time. The script runs
    // until 4.01 and not 4, so that the frame at 4 s is surely played and traced.
    const Outcome outcome = velorinWith(
        {"sim", script.path(), "--trace", trace.path(), "--trace-poses", "1"});
    ASSERT_EQ(outcome.status, kExitOk) << outcome.err;
    const std::vector<std::string> poses = poseLines(trace.path());
    // The first frame, then the first frame at or after 1, 2, 3 and 4 s.
    ASSERT_EQ(poses.size(), 5u);
    EXPECT_NE(poses[0].find(",\"frame\":1,\"ev\":\"pose\",\"obj\":\"car/0\",\"x\":"),
              std::string::npos)
        << poses[0];
    // Without --frame-time, one second of game time is 60 frames.
    EXPECT_EQ(poses[1].rfind("{\"t\":1.0,\"frame\":60,", 0), 0u) << poses[1];
    const char* keys[] = {"\"x\":", "\"y\":", "\"z\":", "\"yaw\":", "\"kmh\":"};
    for (const std::string& pose : poses) {
        std::size_t at = 0;
        for (const char* key : keys) {
            const std::size_t found = pose.find(key);
            EXPECT_GT(found, at) << key << " in " << pose;
            at = found;
        }
    }
    // Gathering speed along its nose, it goes further each second.
    double covered = 0;
    // Starts at 2 to leave out the stretch from pose 0 to pose 1, where the car stands until the
    // throttle opens at 0.5 s. The three whole seconds after it are compared, each with the one
    // before; the first only has to be longer than zero.
    for (std::size_t i = 2; i < poses.size(); ++i) {
        const double dx = fieldOf(poses[i], "x") - fieldOf(poses[i - 1], "x");
        const double dz = fieldOf(poses[i], "z") - fieldOf(poses[i - 1], "z");
        const double step = std::hypot(dx, dz);
        EXPECT_GT(step, covered) << poses[i];
        EXPECT_GT(fieldOf(poses[i], "kmh"), fieldOf(poses[i - 1], "kmh")) << poses[i];
        covered = step;
    }
}

TEST(CommandLine, SimExitsOneOnAFailedExpectation) {
    const TempFile script("velorin-cli-fail.scn", "store int coins 700\nexpect store int coins 1\n");
    const Outcome outcome = velorinWith({"sim", script.path()});
    EXPECT_EQ(outcome.status, kExitFailure);
    // Only the first line is compared, so text after it does not matter. With no line break, find
    // gives npos and substr returns the whole text.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
              script.path() + ":2: expected store int coins 1 but found 700");
}

// A lesson's best stars live in the store: one run earns them, the next shows them on the grid.
TEST(CommandLine, BestStarsSurviveARestartAndShowOnTheLevelGrid) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("velorin-cli-stars-" + std::to_string(::getpid()));
    // Stars left by an earlier run would let the second script pass without the first having
    // earned them.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // Level 35 is the sixth lesson of the fourth mode: 35 / 10 = 3 counts from zero, and 35 % 10 +
    // 1 = 6. The grid therefore shows it on levlpanl4 as 6 with three stars, while 34, never
    // driven, shows a bare 5.
    const TempFile drive("velorin-cli-stars-drive.scn",
                         "static mainmenu.levlno 35\nload gameplay\n"
                         "at 1 enter level35/endM4_1\nexpect store int coach.stars35 3\n");
    const TempFile look("velorin-cli-stars-look.scn",
                        "load mainmenu\nat 1 expect text Menu/levlpanl4/Levels/35 "
                        "\"6  \u2605\u2605\u2605\"\nexpect text Menu/levlpanl4/Levels/34 \"5\"\n");
    // The order matters: the lesson is driven first, and the menu then reads the same data folder.
    for (const TempFile* script : {&drive, &look}) {
        const Outcome outcome = velorinWith({"sim", script->path(), "--data-dir", data.string()});
        EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
    }
    std::filesystem::remove_all(data);
}

TEST(CommandLine, TraceSummaryFailsCleanlyOnAMalformedLine) {
    const TempFile trace("velorin-cli-bad.jsonl",
                         "{\"t\":0.0,\"frame\":0,\"ev\":\"save\"}\nnot json\n");
    const Outcome outcome = velorinWith({"trace-summary", trace.path()});
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_EQ(outcome.err, trace.path() + ":2: not a trace event: not valid JSON\n");
    EXPECT_EQ(velorinWith({"trace-summary", "/nonexistent/trace.jsonl"}).status, kExitFailure);
}

// A folder, or a FIFO, where a file is wanted is one clear refusal, never an uncaught exception
// or a wait for a writer that never comes.
TEST(CommandLine, AFolderOrAFifoGivenAsAFileIsOneClearMessage) {
    const TempDir folder("velorin-cli-folder");
    const std::string fifo = (folder.path() / "pipe").string();
    // An ASSERT, because without the FIFO the last row would only test a missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"sim", folder.path().string()},
         "velorin sim: " + folder.path().string() + " is a folder, not a file\n"},
        {{"trace-summary", folder.path().string()},
         "velorin trace-summary: " + folder.path().string() + " is a folder, not a file\n"},
        {{"sim", fifo}, "velorin sim: " + fifo + " is not a regular file\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = velorinWith(c.args);
        EXPECT_EQ(outcome.status, kExitFailure) << c.said;
        EXPECT_EQ(outcome.err, c.said);
    }
}

TEST(CommandLine, ATraceThatCannotBeWrittenFailsTheRun) {
    const TempFile script("velorin-cli-full.scn", "store int coins 700\nuntil 1\n");
    // On Linux /dev/full opens normally and refuses each write with ENOSPC, so the error shows
    // only when the trace is written or flushed. The script has no expectation to fail, which
    // leaves the trace as the cause.
    const Outcome outcome = velorinWith({"sim", script.path(), "--trace", "/dev/full"});
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_EQ(outcome.err, "velorin sim: cannot write the trace to /dev/full: No space left on device\n");
}

TEST(CommandLine, SimRefusesADataFolderAnotherGameHolds) {
    const TempDir data("velorin-cli-locked");
    // The result lives to the end of the test, so the lock is held throughout the run. Holder and
    // command share one process here, so the lock must refuse a second taker within a process too.
    // Being declared after the folder, it is released before the folder is removed.
    const Result<DataFolderLock> held = DataFolderLock::take(data.path());
    ASSERT_TRUE(held.ok());
    const TempFile script("velorin-cli-locked.scn", "store int coins 700\n");
    const Outcome outcome = velorinWith({"sim", script.path(), "--data-dir", data.path().string()});
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_NE(outcome.err.find("velorin sim: The game is already running on the saved data in " +
                               data.path().string()),
              std::string::npos)
        << outcome.err;
    // The refusal has to come before the store is opened, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "store.sqlite"));
}

// Progress the store cannot take is told at once, kept whole in a copy the message names, and
// the run fails; what was saved before stays as it was.
TEST(CommandLine, SimTellsOfAStoreItCannotWriteAndKeepsTheProgressInACopy) {
    const TempDir data("velorin-cli-unwritable");
    const std::filesystem::path file = data.path() / "store.sqlite";
    {
        // The block closes this store before the lock is taken, so that 300 is on disk and no
        // second connection is left open.
        Store earlier = std::move(Store::open(file)).value();
        earlier.setInt("coins", 300);
    }
    const TempFile script("velorin-cli-unwritable.scn", "store int coins 800\nuntil 1\n");
    // Declared outside the block so that it outlives the lock, which must be gone before the store
    // is opened again below.
    Outcome outcome;
    {
        const StoreWriteLock lock(file);
        outcome = velorinWith({"sim", script.path(), "--data-dir", data.path().string()});
    }
    EXPECT_EQ(outcome.status, kExitFailure);
    const std::string failed = "velorin sim: Cannot write the saved progress to " + file.string() +
                               ": database is locked; the latest progress is not saved yet";
    EXPECT_EQ(outcome.err.rfind(failed, 0), 0u) << outcome.err;
    // The copy's path is cut out of the message. The phrase is 26 characters long, so with named
    // at 100 the path starts at 126; a space found at 180 gives 180 - 100 - 26 = 54 characters.
    // The path must hold no space itself.
    const std::size_t named = outcome.err.find("Everything was written to ");
    ASSERT_NE(named, std::string::npos) << outcome.err;
    const std::string copy = outcome.err.substr(named + 26, outcome.err.find(' ', named + 26) - named - 26);
    EXPECT_EQ(std::move(Store::open(copy)).value().getInt("coins"), 800);
    EXPECT_EQ(std::move(Store::open(file)).value().getInt("coins"), 300);
}

TEST(CommandLine, CheckRunsTheTestsTheGameRunsAtStart) {
    const TempDir root("velorin-cli-settings");
    // The cases damage the settings, so they work on a copy. The recursive option is needed to
    // bring the subfolders along.
    std::filesystem::copy("content", root.path() / "content", std::filesystem::copy_options::recursive);
    const std::filesystem::path settings = root.path() / "content/settings.json";
    std::string text;
    {
        std::ifstream in(settings);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t https = text.find("https://");
    ASSERT_NE(https, std::string::npos);
    const struct {
        const char* what;
        std::function<void()> make;
        std::string said;
    } cases[] = {
        {"a javascript: link",
         [&] { std::ofstream(settings) << std::string(text).replace(https, 8, "javascript://"); },
         "is not an absolute http:// or https:// address"},
        {"a file: link",
         [&] { std::ofstream(settings) << std::string(text).replace(https, 8, "file:///"); },
         "is not an absolute http:// or https:// address"},
        {"no settings", [&] { std::filesystem::remove(settings); }, "cannot be read"},
        {"a FIFO",
         [&] {
             // mkfifo fails when the path already exists, so the restored file goes first.
             std::filesystem::remove(settings);
             // A failed ASSERT leaves only this lambda; the loop goes on, with the failure
             // recorded.
             ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
         },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        // Removed before it is written because the path may hold a FIFO from another row, and
        // opening one for writing waits for a reader. This keeps the rows free to change order.
        std::filesystem::remove(settings);
        std::ofstream(settings) << text;
        c.make();
        const Outcome outcome = velorinWith({"check", (root.path() / "content").string()});
        EXPECT_EQ(outcome.status, kExitFailure) << c.what;
        // The check command reports problems on the output stream, not the error stream.
        EXPECT_NE(outcome.out.find(settings.string() + ": "), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find(c.said), std::string::npos) << c.what << ": " << outcome.out;
        EXPECT_EQ(outcome.out.find("ok:"), std::string::npos) << c.what;
    }
}

// The house cards may be left out, but a broken card file is a problem that names the file and
// the card, and a FIFO in its place is refused rather than waited on.
TEST(CommandLine, CheckReadsTheHouseCards) {
    const TempDir root("velorin-cli-cards");
    std::filesystem::copy("content", root.path() / "content", std::filesystem::copy_options::recursive);
    const std::filesystem::path cards = root.path() / "content/house_cards.json";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string said;
    } cases[] = {
        {"a card without a title",
         [&] { std::ofstream(cards) << R"({"cards": [{"sign": "stop", "text": "Wait."}]})"; },
         cards.string() + ":1: cards[0].title: must be a text that is not empty"},
        {"a sign the window does not draw",
         [&] {
             std::ofstream(cards) << "{\"cards\": [\n {\"title\": \"Stop\", \"text\": \"Wait.\",\n"
                                     "  \"sign\": \"stop_sign\"}]}";
         },
         cards.string() + ":3: cards[0].sign: \"stop_sign\" is no sign the game draws"},
        {"not JSON", [&] { std::ofstream(cards) << "{\"cards\": ["; }, cards.string() + ":1: is not valid JSON"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(cards.c_str(), 0600), 0); }, "is not a regular file"},
        {"no cards", [] {}, ""},
    };
    for (const auto& c : cases) {
        // Each row starts with no card file, so the FIFO can be made directly and the last row,
        // which makes nothing, tests the absent file.
        std::filesystem::remove(cards);
        c.make();
        const Outcome outcome = velorinWith({"check", (root.path() / "content").string()});
        // An empty text marks the row that must pass. It has to leave the loop body here, since
        // the checks below expect a failure.
        if (c.said.empty()) {
            EXPECT_EQ(outcome.status, kExitOk) << c.what << ": " << outcome.out;
            continue;
        }
        EXPECT_EQ(outcome.status, kExitFailure) << c.what;
        EXPECT_NE(outcome.out.find(c.said), std::string::npos) << c.what << ": " << outcome.out;
    }
}

}  // namespace
}  // namespace velorin
