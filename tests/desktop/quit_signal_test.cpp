// The real program in a window under the test's display, ended by SIGTERM or SIGINT as a
// desktop session or a terminal ends it: it must leave with status 0 and keep the player's
// progress, both what was there before it started and what it wrote itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/content_root.h"
#include "platform/store/store.h"
#include "support/temp_folder.h"

extern char** environ;

namespace velorin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Real seconds the program may take to start (a sanitised build on a software display is
// slow) and to end once told to.
constexpr std::chrono::seconds kStartPatience{60};
constexpr std::chrono::seconds kQuitPatience{30};
constexpr std::chrono::milliseconds kPoll{50};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program running in a child process, its output in a file; killed if still running when
// the test lets go of it.
class Program {
public:
    Program(const std::vector<std::string>& args, const fs::path& output) : output_(output) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (!running()) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    bool started() const { return pid_ > 0; }
    bool running() { return started() && !status_ && !reap(WNOHANG); }
    void signal(int number) const { kill(pid_, number); }
    // Its wait status once it has ended within `patience`.
    std::optional<int> waitForExit(std::chrono::seconds patience) {
        const Clock::time_point until = Clock::now() + patience;
        while (running() && Clock::now() < until) std::this_thread::sleep_for(kPoll);
        return status_;
    }
    std::string output() const { return readText(output_); }

private:
    bool reap(int options) {
        int status = 0;
        if (waitpid(pid_, &status, options) != pid_) return false;
        status_ = status;
        return true;
    }

    fs::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::string howItEnded(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "ended with wait status " + std::to_string(status);
}

// The int the running program has committed under `key`, read beside it without a write lock.
std::optional<int> committedInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM store_values WHERE key = ?1 AND type = 0",
                               -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            value = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// The player's progress before the first start: every kind of value the store holds.
void seed(Store& store) {
    store.setInt("coins", 1234);
    store.setInt("Level0", 1);
    store.setInt("Level1", 1);
    store.setInt("Vehicle1", 1);
    store.setInt("indx", 1);
    store.setInt("prof", 3);
    store.setString("name", "Seeded driver");
    store.setFloat("Music", 0.25f);
    store.setFloat("Music00", 1.0f);
    store.flush();
}

void expectSeedKept(const Store& store) {
    const struct {
        const char* key;
        int value;
    } ints[] = {{"coins", 1234}, {"Level0", 1}, {"Level1", 1},
                {"Vehicle1", 1}, {"indx", 1},   {"prof", 3}};
    for (const auto& kept : ints) EXPECT_EQ(store.getInt(kept.key), kept.value) << kept.key;
    EXPECT_EQ(store.getString("name"), "Seeded driver");
    EXPECT_EQ(store.getFloat("Music"), 0.25f);
    EXPECT_EQ(store.getFloat("Music00"), 1.0f);
}

TEST(QuitSignal, TheGameEndsCleanlyOnTerminateAndInterruptAndKeepsWhatWasStored) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "store.sqlite";
    {
        Result<Store> store = Store::open(file);
        ASSERT_TRUE(store.ok()) << store.error().message;
        seed(*store);
    }
    // The first start shows the consent panel and notes it at once ("once" 1); the second,
    // a few seconds on, reaches the menu, which opens the profile ("once" 2).
    const struct {
        int signal;
        const char* name;
        int once;
    } runs[] = {{SIGTERM, "SIGTERM", 1}, {SIGINT, "SIGINT", 2}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Program game({VELORIN_PROGRAM, "--data-dir", folder.path().string(), "--windowed",
                      "320x180", "--content", contentRoot(std::nullopt).string()},
                     folder.path() / "output.txt");
        ASSERT_TRUE(game.started()) << "cannot start " << VELORIN_PROGRAM;
        const Clock::time_point until = Clock::now() + kStartPatience;
        while (committedInt(file, "once") != run.once && game.running() && Clock::now() < until)
            std::this_thread::sleep_for(kPoll);
        ASSERT_TRUE(game.running()) << "the game ended by itself:\n" << game.output();
        ASSERT_EQ(committedInt(file, "once"), run.once)
            << "the game stored nothing of its start within " << kStartPatience.count() << " s";

        game.signal(run.signal);
        const std::optional<int> status = game.waitForExit(kQuitPatience);
        ASSERT_TRUE(status) << "the game was still running " << kQuitPatience.count()
                            << " s after " << run.name;
        EXPECT_EQ(howItEnded(*status), "exited with status 0") << game.output();

        Result<Store> after = Store::open(file);
        ASSERT_TRUE(after.ok()) << after.error().message;
        EXPECT_FALSE(after->recoveryNotice()) << *after->recoveryNotice();
        expectSeedKept(*after);
        EXPECT_EQ(after->getInt("once"), run.once) << "what the game wrote itself";
    }
}

}  // namespace
}  // namespace velorin
