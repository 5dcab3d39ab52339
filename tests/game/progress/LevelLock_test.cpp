/*
 * Checks which unlock entry two marker classes write to the store when their object is enabled.
 * The level number in mainmenu::levlno decides: LevelLockm2 writes for 0 to 4 and LevelLock for 5
 * to 9, so no number makes both write. The tests set the number, show a marker and compare the
 * recorded writes with a table. The number is read at each enabling, which is why one loaded scene
 * serves for many of them.
 */
#include "game/progress/LevelLock.h"

#include <gmock/gmock.h>

#include "game/frontend/mainmenu.h"
#include "game/progress/LevelLockm2.h"
#include "progress_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::Object;
using velorin::Scene;

// The key's number is one above the level number, so 7 stores "l8=1".
struct MarkerRow {
    int level;
    const char* m2Stores;    // null: nothing
    const char* lockStores;  // null: nothing
};

// Level numbers 10 to 39 store nothing in either.
constexpr MarkerRow kMarkerTable[] = {
    {0, "l1=1", nullptr}, {1, "l2=1", nullptr}, {2, "l3=1", nullptr}, {3, "l4=1", nullptr},
    {4, "l5=1", nullptr}, {5, nullptr, "l6=1"}, {6, nullptr, "l7=1"}, {7, nullptr, "l8=1"},
    {8, nullptr, "l9=1"}, {9, nullptr, "l10=1"},
};

// A number without a row, or with a null in the class's column, gives an empty list, meaning that
// no write may happen.
std::vector<std::string> expectedWrites(int level, std::string_view className) {
    for (const MarkerRow& row : kMarkerTable) {
        if (row.level != level) continue;
        const char* stores = className == "LevelLockm2" ? row.m2Stores : row.lockStores;
        if (stores) return {stores};
    }
    return {};
}

class UnlockMarkerTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            for (const char* className : kClasses) {
                Object& marker = scene.create(className);
                // Hidden before the class is attached, so that loading the scene does not count as
                // an enabling and the first show() in a test does.
                marker.hide();
                attach(marker, className);
            }
        };
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    }
    static constexpr const char* kClasses[] = {"LevelLockm2", "LevelLock"};
};

TEST_F(UnlockMarkerTest, EachEnablingStoresTheMarkerOfTheLevelNumber) {
    // Runs one past each end of the range, where nothing may be stored either.
    for (int level = -1; level <= 40; ++level) {
        mainmenu::levlno = level;
        for (const char* className : kClasses) {
            Object& marker = *engine.scene()->find(className);
            const std::vector<std::string> expected = expectedWrites(level, className);
            for (int enabling = 1; enabling <= 2; ++enabling) {
                // Empties the record so that neither the previous enabling nor the reset to 0
                // below is taken for a write of this one.
                storeWrites.lines.clear();
                marker.show();
                EXPECT_EQ(storeWrites.lines, expected)
                    << className << " at level number " << level << ", enabling " << enabling;
                marker.hide();
                // Clearing the marker lets the next enabling show up as a write again.
                for (const std::string& write : expected)
                    engine.store().setInt(write.substr(0, write.find('=')), 0);
            }
        }
    }
}

TEST_F(UnlockMarkerTest, ALevelNumberOutOfRangeIsReportedOncePerMarker) {
    // The repeated -1 must stay silent: six enablings give four reports, one for each pair of
    // marker and number.
    for (int level : {-1, 40, -1}) {
        mainmenu::levlno = level;
        for (const char* className : kClasses) {
            engine.scene()->find(className)->show();
            engine.scene()->find(className)->hide();
        }
    }
    EXPECT_THAT(storeWrites.lines, IsEmpty());
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("LevelLockm2: level number -1"),
                            HasSubstr("LevelLock: level number -1"),
                            HasSubstr("LevelLockm2: level number 40"),
                            HasSubstr("LevelLock: level number 40")));
}

TEST_F(ProgressTest, AMarkerShownInTheSceneActsWhenTheSceneStarts) {
    // The object is not hidden here and the test never calls show(), so the write has to come from
    // the start of the scene.
    build = [this](std::string_view, Scene& scene) { attach(scene.create("levels"), "LevelLock"); };
    mainmenu::levlno = 7;
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    EXPECT_THAT(storeWrites.lines, ElementsAre("l8=1"));
    EXPECT_EQ(engine.store().getInt("l8"), 1);
}

TEST(ProgressClasses, ScenesNameTheMarkersByTheirClassNames) {
    velorin::ClassRegistry registry;
    registerProgressClasses(registry);
    // Compares addresses, so the registry has to hand out the class's own description and not a
    // copy.
    EXPECT_EQ(registry.find("LevelLock"), &LevelLock::describe());
    EXPECT_EQ(registry.find("LevelLockm2"), &LevelLockm2::describe());
}

}  // namespace
