/*
 * Makes a store's writes fail by holding the database's write lock from a second SQLite
 * connection, and follows the notice until the lock is let go.
 */
#include "desktop/store_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/store.h"

namespace velorin {
namespace {

// The notice is up from the first failed write until a write succeeds again.
TEST(StoreNotice, ShowsWhileWritesFailAndGoesWhenOneSucceeds) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velorin-notice-" + std::to_string(getpid()));
    // A folder left under the same process number would bring old data into the test.
    std::filesystem::remove_all(folder);
    Store store = std::move(Store::open(folder / "store.sqlite")).value();
    EXPECT_FALSE(StoreNotice::text(store));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "store.sqlite").c_str(), &other), SQLITE_OK);
    // `BEGIN IMMEDIATE` takes the write lock at once, without writing anything, so the flush below
    // cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("coins", 500);
    store.flush();
    const std::optional<std::string> shown = StoreNotice::text(store);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->find((folder / "store.sqlite").string()), std::string::npos) << *shown;
    EXPECT_NE(shown->find("not saved yet"), std::string::npos) << *shown;
    // A second failure must not take the notice down.
    store.flush();
    EXPECT_TRUE(StoreNotice::text(store));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The coins are still waiting from the failed flushes; with the lock gone this one writes
    // them.
    store.flush();
    EXPECT_FALSE(StoreNotice::text(store));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velorin
