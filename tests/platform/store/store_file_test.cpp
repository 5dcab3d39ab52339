/*
 * Checks what Store::open does with whatever it finds at its path: damaged or foreign files, an
 * empty file, files marked with another version, missing folders, places no file can go, and a
 * disk that takes no bytes. Each test works in a fresh TempFolder, plants the starting state
 * there, opens a Store on it, then compares the folder, the file and the message with what it
 * expects. SQLite is called directly where a database must be made, marked or inspected without
 * going through Store.
 */
#include "platform/store/store.h"

#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace velorin {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using ::testing::HasSubstr;

std::string randomBytes(std::size_t size) {
    // The seed is fixed, so a failure repeats with the same bytes, and a shorter result is the
    // start of a longer one: results of 512 and 513 bytes differ only in their last byte.
    std::mt19937 random(42);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// A genuine store of about 40 KB, so that cutting it short loses whole pages of its table.
std::string storeBytes(const std::filesystem::path& scratch) {
    {
        // The inner block ends the store's life before the file is read. Nothing flushes the
        // strings here, so the destructor has to write what is still pending.
        Store store = std::move(Store::open(scratch)).value();
        for (int i = 0; i < 100; ++i) {
            // The letter cycles through the alphabet: key0 and key26 hold 400 times 'a', key27
            // holds 400 times 'b'. A hundred values of 400 bytes give 40,000 bytes before SQLite's
            // own overhead.
            store.setString("key" + std::to_string(i), std::string(400, static_cast<char>('a' + i % 26)));
        }
    }
    return readBytes(scratch);
}

// A sound SQLite file whose one table is not the store's, so it can't be told from a store by
// damage alone. The connection is closed before the bytes are read.
std::string foreignDatabaseBytes(const std::filesystem::path& scratch) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (who TEXT, points INT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return readBytes(scratch);
}

// Finds files by the mark in their name, in whatever order the directory gives them, so callers
// must compare several results without regard to order.
std::vector<std::filesystem::path> setAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// "<name>.corrupt-YYYYmmdd-HHMMSS", digits where the date and time go.
bool isAsideName(const std::string& name, const std::string& original) {
    const std::string prefix = original + ".corrupt-";
    // A 'd' accepts a digit and anything else must match itself. For "progress.db" the prefix has
    // 20 characters and the stamp 15, so only a name of 35 characters can pass.
    const std::string stamp = "dddddddd-dddddd";
    // The length is compared first, which keeps the index into name within range in the loop below
    // and rejects a name with anything added after the stamp.
    if (name.size() != prefix.size() + stamp.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (stamp[i] == 'd' ? (c < '0' || c > '9') : c != stamp[i]) {
            return false;
        }
    }
    return true;
}

// One kind of unusable content. The generator receives a scratch path next to the store's file,
// which it needs only when it has SQLite produce real bytes; the scratch name lacks the
// ".corrupt-" mark, so setAside doesn't count it.
struct BadFile {
    const char* what;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

TEST(StoreRecovery, ABadFileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    // The header case passes a length of 16 so that the NUL after the 15 visible characters is
    // included; with 4080 bytes of noise it makes 4096. The truncated case keeps the first 6000
    // bytes of a far longer store.
    const std::vector<BadFile> cases = {
        {"random bytes", [](const auto&) { return randomBytes(8192); }},
        {"a few bytes", [](const auto&) { return std::string("coins=500\n"); }},
        {"one byte", [](const auto&) { return std::string("x"); }},
        {"database header then noise", [](const auto&) { return std::string("SQLite format 3", 16) + randomBytes(4080); }},
        {"truncated store", [](const auto& scratch) { return storeBytes(scratch).substr(0, 6000); }},
        {"another program's database", foreignDatabaseBytes},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path file = folder / "progress.db";
        const std::string original = c.bytes(folder / "scratch.db");
        writeBytes(file, original);

        Result<Store> store = Store::open(file);
        ASSERT_TRUE(store.ok()) << store.error().message;
        const std::vector<std::filesystem::path> aside = setAside(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(isAsideName(aside[0].filename().string(), "progress.db")) << aside[0];
        EXPECT_EQ(readBytes(aside[0]), original);
        ASSERT_TRUE(store->recoveryNotice().has_value());
        EXPECT_THAT(*store->recoveryNotice(), HasSubstr(file.string()));
        EXPECT_THAT(*store->recoveryNotice(), HasSubstr(aside[0].string()));

        // The truncated store did hold key1, so the empty answer shows that the replacement starts
        // with nothing taken over from the bad file.
        EXPECT_EQ(store->getString("key1"), "");
        store->setInt("coins", 500);
        store->flush();
        // The notice belongs to the open that moved the file. A second open of the fresh store,
        // even with the first still alive, must find the flushed value and have nothing to report.
        const Result<Store> reopened = Store::open(file);
        ASSERT_TRUE(reopened.ok());
        EXPECT_FALSE(reopened->recoveryNotice().has_value());
        EXPECT_EQ(reopened->getInt("coins"), 500);
    }
}

TEST(StoreRecovery, BadFilesFoundInTheSameSecondGetDistinctNames) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    std::vector<std::string> originals;
    for (int i = 0; i < 3; ++i) {
        // The sizes are 512, 513 and 514, so the three contents differ and the comparison at the
        // end can tell whether one moved file replaced another.
        originals.push_back(randomBytes(512 + i));
        writeBytes(file, originals.back());
        // The temporary Store is gone at the end of this statement, so the next round overwrites a
        // file that this test no longer holds open. The rounds are quick enough that the time
        // stamps usually coincide.
        ASSERT_TRUE(Store::open(file).ok());
    }
    std::vector<std::string> kept;
    for (const auto& path : setAside(folder.path())) {
        kept.push_back(readBytes(path));
    }
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(originals));
}

// SQLite takes a file of zero bytes for a new database, so it counts as new where a single byte
// already counts as bad.
TEST(StoreRecovery, AnEmptyFileIsANewStoreAndNothingIsMoved) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    writeBytes(file, "");
    const Result<Store> store = Store::open(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    EXPECT_FALSE(store->recoveryNotice().has_value());
    EXPECT_TRUE(setAside(folder.path()).empty());
}

int userVersion(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr);
    // A query that gives no row yields -1, which can't be mistaken for the versions 0, 1 and 2
    // used here.
    const int version = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return version;
}

void setUserVersion(const std::filesystem::path& file, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A later version may keep values of kinds this one cannot read; writing over them would lose
// them, so its file is refused and left exactly as it was.
TEST(StoreVersion, AStoreOfALaterVersionIsRefusedAndLeftUntouched) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    {
        Store store = std::move(Store::open(file)).value();
        store.setInt("coins", 500);
    }
    EXPECT_EQ(userVersion(file), 1);
    setUserVersion(file, 2);
    // Taken after the version is changed, so the later comparison covers only what the refused
    // open did to the file.
    const std::string before = readBytes(file);

    const Result<Store> store = Store::open(file);
    ASSERT_FALSE(store.ok());
    EXPECT_THAT(store.error().message, HasSubstr(file.string()));
    EXPECT_THAT(store.error().message, HasSubstr("later version of the game (store version 2"));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(setAside(folder.path()).empty());
}

TEST(StoreVersion, AStoreFromBeforeVersionsWereRecordedOpensAndIsMarked) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    {
        Store store = std::move(Store::open(file)).value();
        store.setInt("coins", 500);
    }
    // Zero is what SQLite reports for a database whose version was never set. Opening must keep
    // the coins and raise the mark to 1.
    setUserVersion(file, 0);
    const Result<Store> store = Store::open(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    EXPECT_EQ(store->getInt("coins"), 500);
    EXPECT_EQ(userVersion(file), 1);
}

// What opening a new store says when no byte can be written, as on a full disk: run in a child,
// whose file size limit makes every write fail.
std::string openOnAFullDisk(const std::filesystem::path& file) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which would end the child by default. Once it is
        // ignored the write fails with EFBIG instead, whose text is the "File too large" the test
        // looks for.
        signal(SIGXFSZ, SIG_IGN);
        // The limit binds the whole process, hence the child. It applies to files and not to
        // pipes, so the message can still get out.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        const Result<Store> store = Store::open(file);
        const std::string said = store.ok() ? "opened" : store.error().message;
        (void)!write(pipeEnds[1], said.data(), said.size());
        // Leaves without running destructors or the test framework's exit work, which belong to
        // the parent.
        _exit(0);
    }
    // The read loop ends only when no write end is open any more, so the parent must give up its
    // own copy first.
    close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return said;
}

TEST(StoreOpen, AFullDiskAtLaunchSaysWhatFailedWhereAndWhy) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    const std::string said = openOnAFullDisk(file);
    EXPECT_THAT(said, HasSubstr("Cannot open the store " + file.string() + ": "));
    EXPECT_THAT(said, HasSubstr("(File too large)"));
    // Either step may be the first to need a write, so both wordings are accepted.
    EXPECT_THAT(said, ::testing::ContainsRegex("(setting up its journal|creating its table): "));
}

TEST(StoreOpen, CreatesMissingFolders) {
    TempFolder folder;
    const std::filesystem::path file = folder / "a/b/c/progress.db";
    ASSERT_TRUE(Store::open(file).ok());
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The first case has a plain file where a folder is needed, and the message must name the folder
// rather than the store's file. The others point at a folder and at a fifo, which exist but can't
// hold a database.
TEST(StoreOpen, AnUnusablePlaceIsReportedAndNothingIsMoved) {
    TempFolder folder;
    writeBytes(folder / "plain-file", "x");
    std::filesystem::create_directory(folder / "a-folder");
    ASSERT_EQ(mkfifo((folder / "a-fifo").c_str(), 0600), 0);
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {folder / "plain-file/data/progress.db", (folder / "plain-file/data").string()},
        {folder / "a-folder", (folder / "a-folder").string()},
        {folder / "a-fifo", (folder / "a-fifo").string() + ": it is not a regular file"},
    };
    for (const auto& [file, named] : cases) {
        SCOPED_TRACE(file);
        const Result<Store> store = Store::open(file);
        ASSERT_FALSE(store.ok());
        EXPECT_THAT(store.error().message, HasSubstr(named));
        EXPECT_TRUE(setAside(folder.path()).empty());
    }
}

}  // namespace
}  // namespace velorin
