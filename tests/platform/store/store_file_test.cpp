#include "platform/store/store.h"

#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
        Store store = std::move(Store::open(scratch)).value();
        for (int i = 0; i < 100; ++i) {
            store.setString("key" + std::to_string(i), std::string(400, static_cast<char>('a' + i % 26)));
        }
    }
    return readBytes(scratch);
}

std::string foreignDatabaseBytes(const std::filesystem::path& scratch) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (who TEXT, points INT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return readBytes(scratch);
}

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
    const std::string stamp = "dddddddd-dddddd";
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

struct BadFile {
    const char* what;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

TEST(StoreRecovery, ABadFileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    const std::vector<BadFile> cases = {
        {"random bytes", [](const auto&) { return randomBytes(8192); }},
        {"a few bytes", [](const auto&) { return std::string("coins=500\n"); }},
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

        EXPECT_EQ(store->getString("key1"), "");
        store->setInt("coins", 500);
        store->flush();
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
        originals.push_back(randomBytes(512 + i));
        writeBytes(file, originals.back());
        ASSERT_TRUE(Store::open(file).ok());
    }
    std::vector<std::string> kept;
    for (const auto& path : setAside(folder.path())) {
        kept.push_back(readBytes(path));
    }
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(originals));
}

TEST(StoreRecovery, AnEmptyFileIsANewStoreAndNothingIsMoved) {
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    writeBytes(file, "");
    const Result<Store> store = Store::open(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    EXPECT_FALSE(store->recoveryNotice().has_value());
    EXPECT_TRUE(setAside(folder.path()).empty());
}

TEST(StoreOpen, CreatesMissingFolders) {
    TempFolder folder;
    const std::filesystem::path file = folder / "a/b/c/progress.db";
    ASSERT_TRUE(Store::open(file).ok());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(StoreOpen, AnUnusablePlaceIsReportedAndNothingIsMoved) {
    TempFolder folder;
    writeBytes(folder / "plain-file", "x");
    std::filesystem::create_directory(folder / "a-folder");
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {folder / "plain-file/data/progress.db", (folder / "plain-file/data").string()},
        {folder / "a-folder", (folder / "a-folder").string()},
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
