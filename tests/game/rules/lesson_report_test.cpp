/*
 * Checks the end of lesson report: the stars a list of mistakes earns and the text that lists the
 * mistakes. Both are worked out from a plain list of mistakes, so no scene or engine is needed.
 */
#include "game/rules/lesson_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Mistake at(double t, RuleFamily family, const char* reason) { return {t, family, reason}; }

TEST(LessonReportTest, StarsComeFromTheMistakesAndAFailedLessonHasNone) {
    const std::vector<Mistake> one = {at(3, RuleFamily::Signal, "Red light")};
    const std::vector<Mistake> three = {at(3, RuleFamily::Signal, "a"),
                                        at(9, RuleFamily::Obstacle, "b"),
                                        at(12, RuleFamily::Obstacle, "c")};
    // No mistake gives 3 stars, one gives 2 and three give 1. A failed lesson has 0 whatever the
    // list holds, and its text is empty rather than three hollow stars.
    const struct {
        std::vector<Mistake> mistakes;
        bool failed;
        int stars;
        const char* shown;
    } cases[] = {
        {{}, false, 3, "\u2605\u2605\u2605"},
        {one, false, 2, "\u2605\u2605\u2606"},
        {three, false, 1, "\u2605\u2606\u2606"},
        {{}, true, 0, ""},
        {three, true, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starsFor(c.mistakes, c.failed), c.stars) << c.mistakes.size() << c.failed;
        EXPECT_EQ(starsText(starsFor(c.mistakes, c.failed)), c.shown);
    }
}

TEST(LessonReportTest, TheReportListsEachMistakeWithItsTime) {
    // Times are cut to whole seconds, not rounded: 4.9 is shown as 0:04 and 75.2 as 1:15.
    const std::vector<Mistake> mistakes = {
        at(4.9, RuleFamily::StopLine, "You rolled over the stop line at 5 km/h"),
        at(75.2, RuleFamily::SpeedLimit, "62 km/h in a 40 zone"),
    };
    EXPECT_EQ(reportText(mistakes),
              "0:04  Stop line: You rolled over the stop line at 5 km/h\n"
              "1:15  Speed limit: 62 km/h in a 40 zone");
    EXPECT_EQ(reportText({}), "No mistakes: every rule kept");
}

TEST(LessonReportTest, ALongListEndsWithHowManyMore) {
    std::vector<Mistake> mistakes;
    // Mistakes at 0, 10, up to 70 s: the first four are listed, the last of them at 0:30, and the
    // other 8 - 4 = 4 are counted.
    for (int hit = 0; hit < 8; ++hit) mistakes.push_back(at(hit * 10, RuleFamily::Obstacle, "x"));
    const std::string report = reportText(mistakes);
    EXPECT_NE(report.find("0:30  Obstacle: x\nand 4 more"), std::string::npos) << report;
    EXPECT_EQ(report.find("0:40"), std::string::npos) << report;
}

}  // namespace
