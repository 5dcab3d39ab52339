/*
 * Runs tables of numbers through the progress key builders and the level number functions and
 * compares the results with fixed answers. Plain functions are called here, so no engine, store or
 * shared state has to be set up.
 */
#include "game/progress/progress_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/progress/level_number.h"

namespace {

TEST(ProgressKeys, NumbersAreWrittenInPlainDecimal) {
    struct Case {
        std::string made;
        const char* expected;
    };
    // The extreme rows pin that the sign and all ten digits survive and that nothing is padded:
    // INT_MIN gives "Level-2147483648".
    const Case cases[] = {
        {completionKey(0), "Level0"},       {completionKey(7), "Level7"},
        {completionKey(12), "Level12"},     {completionKey(35), "Level35"},
        {completionKey(39), "Level39"},     {unlockMarkerKey(1), "l1"},
        {unlockMarkerKey(10), "l10"},       {vehicleKey(0), "Vehicle0"},
        {vehicleKey(3), "Vehicle3"},        {completionKey(-1), "Level-1"},
        {completionKey(INT_MIN), "Level-2147483648"},
        {vehicleKey(INT_MAX), "Vehicle2147483647"},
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
    // Tens and units both count from 1: level 12 is mode 1 + 1 = 2, lesson 2 + 1 = 3. Outside 0 to
    // 39 mode and lesson are both 0.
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
    }
}

}  // namespace
