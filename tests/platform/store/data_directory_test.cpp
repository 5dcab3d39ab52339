/*
 * Checks how the saved-data folder is chosen from an optional override and three environment
 * variables. Each case sets all three variables, calls dataDirectory and compares paths. The
 * environment belongs to the whole process, so the fixture saves it before the test and restores
 * it afterwards.
 */
#include "platform/store/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace velorin {
namespace {

// A variable that a test changes must be listed here to be restored; saved_ keeps its values in
// this same order.
constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "VELORIN_DATA_DIR"};

// Puts the environment back, since the other tests of this process may read it.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copied, because a later setenv may invalidate getenv's pointer. An unset variable
            // becomes nullopt, distinct from one set to empty.
            saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    static void set(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

struct DirectoryCase {
    const char* what;
    std::optional<std::filesystem::path> override;
    const char* velorinDataDir;
    const char* xdgDataHome;
    const char* expected;
};

TEST_F(DataDirectoryTest, ResolvesTheFolderInOrderOfPrecedence) {
    // Under XDG_DATA_HOME a "velorin" folder is appended, while both overrides are used as they
    // stand. An empty or relative XDG path falls back to the one under HOME.
    const std::vector<DirectoryCase> cases = {
        {"home only", std::nullopt, nullptr, nullptr, "/home/ana/.local/share/velorin"},
        {"xdg set", std::nullopt, nullptr, "/data/xdg", "/data/xdg/velorin"},
        {"xdg empty", std::nullopt, nullptr, "", "/home/ana/.local/share/velorin"},
        {"xdg relative", std::nullopt, nullptr, "rel/xdg", "/home/ana/.local/share/velorin"},
        {"environment override", std::nullopt, "/data/env", "/data/xdg", "/data/env"},
        {"command-line override", std::filesystem::path("/data/cli"), "/data/env", "/data/xdg", "/data/cli"},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        set("HOME", "/home/ana");
        set("VELORIN_DATA_DIR", c.velorinDataDir);
        set("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(dataDirectory(c.override), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace velorin
