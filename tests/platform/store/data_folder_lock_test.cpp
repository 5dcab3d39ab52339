/*
 * Checks that one DataFolderLock at a time can hold a data folder, and that a refused attempt
 * explains itself in the error message of its Result.
 */
#include "platform/store/data_folder_lock.h"

#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace velorin {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

TEST(DataFolderLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    // Held in an optional so that reset() can end the lock's life in the middle of the test.
    std::optional<DataFolderLock> first;
    {
        Result<DataFolderLock> taken = DataFolderLock::take(data);
        ASSERT_TRUE(taken.ok()) << taken.error().message;
        first.emplace(std::move(taken).value());
    }
    // Both attempts come from this process, so the holder named in the message is getpid().
    const Result<DataFolderLock> second = DataFolderLock::take(data);
    ASSERT_FALSE(second.ok());
    EXPECT_THAT(second.error().message, HasSubstr("already running on the saved data in " + data.string()));
    EXPECT_THAT(second.error().message, HasSubstr("process " + std::to_string(getpid())));

    first.reset();
    // The lock taken here is a temporary, gone by the end of the statement.
    EXPECT_TRUE(DataFolderLock::take(data).ok());
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
    TempFolder folder;
    // A regular file stands where the folder should be, and the message must name that path.
    test::writeBytes(folder / "plain-file", "x");
    const Result<DataFolderLock> lock = DataFolderLock::take(folder / "plain-file");
    ASSERT_FALSE(lock.ok());
    EXPECT_THAT(lock.error().message, HasSubstr((folder / "plain-file").string()));
}

}  // namespace
}  // namespace velorin
