#include "platform/store/store.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace velorin {
namespace {

using test::TempFolder;

constexpr int kKills = 250;
constexpr int kLongestRunMicros = 4000;
constexpr const char* kCounter = "frame";

// The forked game: every frame writes the counter and flushes, then tells the parent that the
// frame is done. It never returns; it is killed, or exits with a code naming what went wrong.
[[noreturn]] void playFrames(const std::filesystem::path& file, int reports) {
    Result<Store> opened = Store::open(file);
    if (!opened) {
        _exit(3);
    }
    Store& store = *opened;
    for (int frame = store.getInt(kCounter) + 1;; ++frame) {
        store.setInt(kCounter, frame);
        store.flush();
        if (store.writeError()) {
            _exit(4);
        }
        if (write(reports, &frame, sizeof frame) != sizeof frame) {
            _exit(5);
        }
    }
}

// The last frame the child reported done, or fallback when it reported none.
int lastReport(int reports, int fallback) {
    int frame = fallback;
    int received = 0;
    while (read(reports, &received, sizeof received) == sizeof received) {
        frame = received;
    }
    return frame;
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                                   : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

TEST(StoreCrash, AKilledGameLosesAtMostItsLastFrameAndNeverDamagesTheFile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> runMicros(0, kLongestRunMicros);
    int stored = 0;

    for (int round = 0; round < kKills; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            playFrames(file, reports[1]);
        }
        close(reports[1]);
        // Every other kill waits for the first frame, so that however slow the machine is at
        // starting a game, half the kills fall among frames; the rest may fall in start-up.
        int firstFrame = 0;
        const bool midPlay = round % 2 == 1;
        if (midPlay) {
            ASSERT_EQ(read(reports[0], &firstFrame, sizeof firstFrame), static_cast<ssize_t>(sizeof firstFrame))
                << "the game ended before its first frame";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(runMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself: " << status;
        const int reported = lastReport(reports[0], midPlay ? firstFrame : stored);
        close(reports[0]);

        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(reported, 0) << "a frame was reported done, yet there is no file";
            continue;  // killed before it had created the file
        }
        ASSERT_EQ(integrityCheck(file), "ok") << "after kill " << round;
        const Result<Store> reopened = Store::open(file);
        ASSERT_TRUE(reopened.ok()) << reopened.error().message;
        ASSERT_FALSE(reopened->recoveryNotice().has_value()) << *reopened->recoveryNotice();
        const int now = reopened->getInt(kCounter);
        // A frame is reported only after its commit, and the next frame cannot begin its flush
        // before that report: so the file holds the last reported frame, or the one after it
        // when the kill fell between its commit and its report.
        ASSERT_TRUE(now == reported || now == reported + 1)
            << "kill " << round << ": reported " << reported << ", stored " << now;
        stored = now;
    }
    EXPECT_GT(stored, kKills / 2) << "the kills should fall among many frames, not only during start-up";
}

}  // namespace
}  // namespace velorin
