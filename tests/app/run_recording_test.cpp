/*
 * Drives lessons through the command line with recording on, replays the recordings and compares
 * the two traces as whole files, so one differing byte fails a test. In those cases a script is
 * written into a TempFolder, velorinWith runs "sim" and then "replay" on the file it left, and
 * fileText reads the results before the folder is removed. The order matters, as each command
 * feeds on the files of the one before. The recording's text format and the shelf of kept
 * recordings are tested without a run, by calling their functions directly.
 */
#include "app/run_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "app/game_wiring.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// The error text is kept beside the exit status so that a failed check can print why the command
// failed.
struct Outcome {
    int status;
    std::string err;
};

// Runs the command inside the test process with string streams for its output, so a failure comes
// back as a status to check. What it prints to the ordinary output is dropped.
Outcome velorinWith(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(args, out, err);
    return {status, err.str()};
}

// Reads in binary so that line ends reach the comparison untouched. A file that cannot be opened
// reads as an empty string, so check the command's status before comparing two files.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next command opens the file.
void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A folder under the system's temporary folder, empty at the start, removed at the end; its
// name carries the process id, so that suites running at once on one machine keep apart.
class TempFolder {
public:
    explicit TempFolder(std::string_view name)
        : path_(fs::temp_directory_path() /
                (std::string(name) + "-" + std::to_string(::getpid()))) {
        // A folder of the same name can remain from a run that was killed, as process ids come
        // round again.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // A copy would remove the folder at its own end while the first object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { fs::remove_all(path_); }
    fs::path operator/(std::string_view name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The parking lesson driven on held controls: full throttle, a hard brake, part throttle, full
// again; cones are hit and the lesson is lost, all of it in the trace.
constexpr std::string_view kHeldControls =
    "static mainmenu.levlno 38\nload gameplay\n"
    "at 0.5 enter level38/hit_2\nat 0.5 enter level38/hit_4\n"
    "at 1 drive 1 0\nat 4 drive 0 0 1\nat 5 drive 0.6 0\nat 7 drive 1 0\n"
    "at 40 expect shown Rules/Failpanel\n";

TEST(RunRecording, AReplayWritesTheRecordedRunsTraceByteForByte) {
    const TempFolder folder("velorin-replay-same");
    writeFile(folder / "held.scn", kHeldControls);
    // Poses are asked for here every 0.25 s but not in the replay below, so the replay has to find
    // that interval in the recording for the traces to match.
    const Outcome recorded =
        velorinWith({"sim", (folder / "held.scn").string(), "--record",
                     (folder / "held.vrec").string(), "--trace", (folder / "first.jsonl").string(),
                     "--trace-poses", "0.25"});
    ASSERT_EQ(recorded.status, kExitOk) << recorded.err;
    const Outcome replayed = velorinWith({"replay", (folder / "held.vrec").string(), "--trace",
                                          (folder / "again.jsonl").string()});
    ASSERT_EQ(replayed.status, kExitOk) << replayed.err;
    const std::string first = fileText(folder / "first.jsonl");
    // These two checks keep the comparison from passing on traces that lack the lost lesson or the
    // car's movement.
    EXPECT_NE(first.find("\"ev\":\"show\",\"obj\":\"Rules/Failpanel\""), std::string::npos);
    EXPECT_NE(first.find("\"ev\":\"pose\""), std::string::npos);
    EXPECT_EQ(fileText(folder / "again.jsonl"), first);
    // The held controls and the actions are all it needs: a few hundred bytes.
    EXPECT_LT(fs::file_size(folder / "held.vrec"), 1000u);
}

// The autopilot moves the controls on every physics step, the most a recording has to hold.
TEST(RunRecording, AMinuteOfLessonOnTheAutopilotRecordsUnder100KB) {
    const TempFolder folder("velorin-replay-minute");
    writeFile(folder / "minute.scn",
              "static mainmenu.levlno 15\nload gameplay\nat 0.5 autopilot 5997.8 30\n"
              "at 12 call GameManager gameplay.indicator\nuntil 60.5\n");
    ASSERT_EQ(velorinWith({"sim", (folder / "minute.scn").string(), "--record",
                           (folder / "minute.vrec").string(), "--trace",
                           (folder / "first.jsonl").string()}).status, kExitOk);
    // Over 60.5 s of game time this allows about 1650 bytes a second.
    EXPECT_LT(fs::file_size(folder / "minute.vrec"), 100'000u);
    ASSERT_EQ(velorinWith({"replay", (folder / "minute.vrec").string(), "--trace",
                           (folder / "again.jsonl").string()}).status, kExitOk);
    EXPECT_EQ(fileText(folder / "again.jsonl"), fileText(folder / "first.jsonl"));
}

// The first run leaves coins and a name in the data folder, and the second starts from them. The
// replay gets no data folder, so the 1200 coins can reach it through the recording alone.
TEST(RunRecording, ARunOnASavedStoreReplaysWithTheKeysItRead) {
    const TempFolder folder("velorin-replay-store");
    writeFile(folder / "first.scn", "store int coins 1200\nstore string name \"Ana\"\n");
    ASSERT_EQ(velorinWith({"sim", (folder / "first.scn").string(), "--data-dir",
                           folder.path().string()}).status, kExitOk);
    writeFile(folder / "lesson.scn",
              "static mainmenu.levlno 30\nload gameplay\nat 1 enter level30/endM4_1\n"
              "expect store int coins 1700\n");
    ASSERT_EQ(velorinWith({"sim", (folder / "lesson.scn").string(), "--data-dir",
                           folder.path().string(), "--record", (folder / "run.vrec").string(),
                           "--trace", (folder / "first.jsonl").string()}).status, kExitOk);
    const std::string recording = fileText(folder / "run.vrec");
    // The recording must hold the value from before the lesson, 1200, and not the 1700 it ends
    // with: replaying from 1700 would add the 500 twice.
    EXPECT_NE(recording.find("\nstore int coins 1200\n"), std::string::npos) << recording;
    // The search covers the whole text, so the word may not turn up anywhere in the recording.
    EXPECT_EQ(recording.find("name"), std::string::npos) << "a key the run never read";
    ASSERT_EQ(velorinWith({"replay", (folder / "run.vrec").string(), "--trace",
                           (folder / "again.jsonl").string()}).status, kExitOk);
    EXPECT_EQ(fileText(folder / "again.jsonl"), fileText(folder / "first.jsonl"));
    EXPECT_TRUE(fs::exists(folder / "recordings" / "1.vrec")) << "kept in the data folder";
}

TEST(RunRecording, ARecordingFromOtherContentIsRefusedWithAClearMessage) {
    const TempFolder folder("velorin-replay-changed");
    writeFile(folder / "held.scn", kHeldControls);
    ASSERT_EQ(velorinWith({"sim", (folder / "held.scn").string(), "--record",
                           (folder / "held.vrec").string()}).status, kExitOk);
    const fs::path changed = folder / "content";
    // The path is relative, so the test has to be started from the folder that holds the content.
    fs::copy("content", changed, fs::copy_options::recursive);
    const Outcome same = velorinWith(
        {"replay", (folder / "held.vrec").string(), "--content", changed.string()});
    EXPECT_EQ(same.status, kExitOk) << "an exact copy is the same content: " << same.err;
    // One more line end leaves the JSON's meaning as it was, yet the recording must be refused:
    // the version follows the bytes of the files, not the values parsed from them.
    std::ofstream(changed / "settings.json", std::ios::app) << "\n";
    const Outcome refused = velorinWith(
        {"replay", (folder / "held.vrec").string(), "--content", changed.string()});
    EXPECT_EQ(refused.status, kExitFailure);
    EXPECT_NE(refused.err.find("was recorded on content version "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("a recording replays only on the content it was made with"),
              std::string::npos)
        << refused.err;
}

// Twelve recordings go in, so 1 and 2 drop out and 3 to 12 stay. Numbers keep rising and are not
// used again for the freed places.
TEST(RunRecording, TheDataFolderKeepsTheLastTen) {
    const TempFolder folder("velorin-replay-shelf");
    for (int run = 1; run <= 12; ++run)
        ASSERT_TRUE(shelveRecording(folder.path(), "run " + std::to_string(run)).ok());
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        kept.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. The sort is by text, which puts 10.vrec before
    // 3.vrec.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"10.vrec", "11.vrec", "12.vrec", "3.vrec", "4.vrec",
                                              "5.vrec", "6.vrec", "7.vrec", "8.vrec", "9.vrec"}));
    EXPECT_EQ(fileText(folder / "12.vrec"), "run 12");
}

TEST(RunRecording, ABrokenRecordingIsRefusedNamingItsLine) {
    // Line numbers count from 1. The repeat count of 99999999999 is beyond 32 bits and must be
    // refused, not expanded. In the last case the step falls from 9 to 3, and presses have to come
    // in step order.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a script\n", "r.vrec:1: not a recording"},
        {"velorin recording 1\ncontent x\nactions\nat 0 load gameplay\n",
         "r.vrec:4: the recording ends before its controls and presses"},
        {"velorin recording 1\nframe-time -1\nactions\ncontrols\npresses\n",
         "r.vrec:2: a frame time must be a positive number"},
        {"velorin recording 1\nactions\nat 0 bogus\ncontrols\npresses\n", "r.vrec:3: "},
        {"velorin recording 1\nactions\ncontrols\n*25\nt1 q2\npresses\n",
         "r.vrec:5: controls must read"},
        {"velorin recording 1\nactions\ncontrols\n*99999999999\npresses\n",
         "r.vrec:4: controls must read"},
        {"velorin recording 1\nactions\ncontrols\npresses\n9 HUD/a\n3 HUD/b\n",
         "r.vrec:6: a press must read"},
    };
    for (const auto& c : cases) {
        const Result<Recording> read = readRecording(c.text, "r.vrec", gameStatics());
        ASSERT_FALSE(read.ok()) << c.text;
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the message begins with the expected text. A case may therefore give just the file and
        // line.
        EXPECT_EQ(read.error().message.rfind(c.error, 0), 0u) << read.error().message;
    }
}

TEST(RunRecording, ControlsAndPressesSurviveTheirTextExactly) {
    Recording recording;
    recording.contentVersion = "0123456789abcdef";
    // The list has equal neighbours in two places, which must come back as separate steps, and
    // steering values such as 0.1f / 3 that a short decimal would not restore exactly.
    recording.controls = {{}, {}, {1, 0, 0, -3.3325682e-06f}, {0.25f, 0, 0, -0.1f},
                          {0.25f, 0, 0, -0.1f}, {0, 1, 1, 0.1f / 3}};
    // Two presses share step 2 and must keep their order, and one path contains a space, which
    // must not end it.
    recording.presses = {{2, "HUD/indatcor"}, {2, "HUD/indatcorright"}, {5, "HUD/a b"}};
    const Result<Recording> read =
        readRecording(writeRecording(recording), "r.vrec", gameStatics());
    ASSERT_TRUE(read.ok()) << read.error().message;
    // Stops the test on a length mismatch, before the loop could index past the end of the shorter
    // list.
    ASSERT_EQ(read->controls.size(), recording.controls.size());
    for (std::size_t k = 0; k < recording.controls.size(); ++k) {
        EXPECT_EQ(read->controls[k].throttle, recording.controls[k].throttle) << k;
        EXPECT_EQ(read->controls[k].brake, recording.controls[k].brake) << k;
        EXPECT_EQ(read->controls[k].handBrake, recording.controls[k].handBrake) << k;
        EXPECT_EQ(read->controls[k].steer, recording.controls[k].steer) << k;
    }
    EXPECT_EQ(read->contentVersion, "0123456789abcdef");
    ASSERT_EQ(read->presses.size(), 3u);
    EXPECT_EQ(read->presses[1].step, 2u);
    EXPECT_EQ(read->presses[1].path, "HUD/indatcorright");
    EXPECT_EQ(read->presses[2].path, "HUD/a b");
}

}  // namespace
}  // namespace velorin
