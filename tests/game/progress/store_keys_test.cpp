/*
 * Compares the names of the store keys and the split of a level number into mode and lesson with
 * fixed answers. The keys are objects, so the text is read through name(); the level checks also
 * go back from a mode to its last level.
 */
#include "game/progress/store_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/progress/level_number.h"

namespace {

TEST(StoreKeys, NumbersAreWrittenInPlainDecimal) {
    struct Case {
        std::string made;
        const char* expected;
    };
    // Out of range numbers still make a key: completion(-1) is "Level-1", so checking the range is
    // left to validLevelNumber.
    const Case cases[] = {
        {keys::completion(0).name(), "Level0"},   {keys::completion(7).name(), "Level7"},
        {keys::completion(12).name(), "Level12"}, {keys::completion(35).name(), "Level35"},
        {keys::completion(39).name(), "Level39"}, {keys::unlockMarker(1).name(), "l1"},
        {keys::unlockMarker(10).name(), "l10"},   {keys::vehicle(0).name(), "Vehicle0"},
        {keys::vehicle(3).name(), "Vehicle3"},    {keys::completion(-1).name(), "Level-1"},
        {keys::jeep(1).name(), "jeep1"},          {keys::jeep(3).name(), "jeep3"},
        {keys::completion(INT_MIN).name(), "Level-2147483648"},
        {keys::vehicle(INT_MAX).name(), "Vehicle2147483647"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(LevelNumber, ModeAndLessonNumberFollowTheTensAndUnits) {
    struct Case {
        int level;
        bool valid;
        int mode;
        int lesson;
    };
    const Case cases[] = {
        {0, true, 1, 1},    {9, true, 1, 10},   {10, true, 2, 1},       {12, true, 2, 3},
        {19, true, 2, 10},  {20, true, 3, 1},   {29, true, 3, 10},      {30, true, 4, 1},
        {39, true, 4, 10},  {-1, false, 0, 0},  {40, false, 0, 0},      {-10, false, 0, 0},
        {INT_MIN, false, 0, 0},                 {INT_MAX, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validLevelNumber(c.level), c.valid) << c.level;
        EXPECT_EQ(levelMode(c.level), c.mode) << c.level;
        EXPECT_EQ(lessonNumber(c.level), c.lesson) << c.level;
        // An invalid level has mode 0, which has no last level to ask for.
        if (!c.valid) continue;
        // Goes back from the mode: for level 12, mode 2, the last level must again be of mode 2
        // and must be its lesson number kLevelsPerMode.
        EXPECT_EQ(levelMode(lastLevelOfMode(c.mode)), c.mode) << c.level;
        EXPECT_EQ(lessonNumber(lastLevelOfMode(c.mode)), kLevelsPerMode) << c.level;
    }
}

}  // namespace
