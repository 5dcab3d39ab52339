/*
 * Checks the sentences that failReason and passReason build from a RuleCheck, with no engine or
 * scene involved. Each test fills a check by hand, setting just the family and the fields its
 * sentence reads, and compares the whole returned text. Wording, rounding and units are therefore
 * all fixed here, and a change to any of them has to be made in these tables too.
 */
#include "game/rules/rule_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// What each rule family says when broken: the family, what the driver did, the line shown.
TEST(FailReasonTest, EachBrokenRuleSaysWhatWasCheckedAndWhatHappened) {
    // This check and the next share the StopLine family, and the field that is set picks the
    // sentence. With stoodFor set, the driver stopped but left early, so the time is reported;
    // with just kmh set, the driver never stood, so the speed is reported.
    RuleCheck movedOff{RuleFamily::StopLine};
    movedOff.stoodFor = 1.24;
    RuleCheck rolled{RuleFamily::StopLine};
    rolled.kmh = 5.2f;
    // Speeds come out as whole numbers, 61.6 as 62 and 5.2 as 5, while times keep one decimal, so
    // 1.24 reads 1.2 and 2.04 reads 2.0.
    RuleCheck tooFast{RuleFamily::SpeedLimit};
    tooFast.kmh = 61.6f;
    tooFast.limitKmh = 40;
    RuleCheck earlyAtCrossing{RuleFamily::Crossing};
    earlyAtCrossing.armedFor = 2.04;
    RuleCheck earlyAtStop{RuleFamily::PedestrianStop};
    earlyAtStop.armedFor = 4.2;
    // The count selects among three wordings: 4 is printed as a number, 1 becomes a warning that
    // the next hit ends the lesson, and 0 says the lesson is lost. A count of -1 must give the
    // same text as 0, so a hit after the loss never prints a negative number.
    const auto hit = [](int left) {
        RuleCheck made{RuleFamily::Obstacle};
        made.hitsLeft = left;
        return made;
    };
    const struct {
        const char* did;
        RuleCheck check;
        const char* line;
    } cases[] = {
        {"stood 1.24 s at the line, then drove on", movedOff,
         "You moved off 1.2 s after stopping: stand still at the line for 3 s"},
        {"crawled over the line at 5.2 km/h", rolled,
         "You rolled over the stop line at 5 km/h: stop at the line for 3 s"},
        {"drove through the zone at 61.6 km/h", tooFast, "62 km/h in a 40 zone"},
        {"drove on 2 s after reaching a busy crossing", earlyAtCrossing,
         "You drove on 2.0 s after reaching the crossing: wait while people cross"},
        {"left the pedestrians' stop after 4.2 s", earlyAtStop,
         "You drove on 4.2 s after stopping: wait until the people are over the crossing"},
        {"turned left without signalling", RuleCheck{RuleFamily::LeftTurn},
         "Signal left before turning"},
        {"turned right without signalling", RuleCheck{RuleFamily::RightTurn},
         "Signal right before turning"},
        {"drove over the line on red", RuleCheck{RuleFamily::Signal},
         "Red light: you crossed the stop line on red"},
        {"crossed the double line", RuleCheck{RuleFamily::DoubleLine},
         "You crossed the double line: stay in your lane"},
        {"touched a cone, four left", hit(4), "You touched an obstacle: 4 hits left"},
        {"touched a cone, one left", hit(1), "You touched an obstacle: one more ends the lesson"},
        {"touched the sixth cone", hit(0),
         "You touched an obstacle: no hits left, the lesson is lost"},
        {"touched a seventh", hit(-1), "You touched an obstacle: no hits left, the lesson is lost"},
    };
    for (const auto& c : cases) EXPECT_EQ(failReason(c.check), c.line) << c.did;
}

TEST(PassReasonTest, EachKeptRuleHasItsOwnLine) {
    // The limit is the one number a passing sentence quotes, so the other rows need nothing but
    // their family.
    RuleCheck withinLimit{RuleFamily::SpeedLimit};
    withinLimit.limitKmh = 40;
    const struct {
        RuleCheck check;
        const char* line;
    } cases[] = {
        {RuleCheck{RuleFamily::StopLine}, "Stopped at the line"},
        {RuleCheck{RuleFamily::PedestrianStop}, "You waited for the people to cross"},
        {RuleCheck{RuleFamily::Crossing}, "You let the people cross"},
        {RuleCheck{RuleFamily::LeftTurn}, "Signalled left for the turn"},
        {RuleCheck{RuleFamily::RightTurn}, "Signalled right for the turn"},
        {RuleCheck{RuleFamily::UTurn}, "U-turn made"},
        {withinLimit, "Kept within 40 km/h"},
        {RuleCheck{RuleFamily::Signal}, "Waited for the light to change"},
        {RuleCheck{RuleFamily::DoubleLine}, "Kept behind the double line"},
    };
    // These rows carry no description of their own, so the family name identifies the row that
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(passReason(c.check), c.line) << familyName(c.check.family);
}

// A NaN speed is printed as 0 and the limit beside it is kept. This differs from wholeNumberText,
// which returns "NaN" for the same input.
TEST(FailReasonTest, NumbersWithoutAValueStillGiveALine) {
    RuleCheck odd{RuleFamily::SpeedLimit};
    odd.kmh = std::numeric_limits<float>::quiet_NaN();
    odd.limitKmh = 30;
    EXPECT_EQ(failReason(odd), "0 km/h in a 30 zone");
    RuleCheck stood{RuleFamily::StopLine};
    // An infinite time still selects the moved-off sentence, not the rolled-over one, and its
    // number falls back to 0.0.
    stood.stoodFor = std::numeric_limits<double>::infinity();
    EXPECT_EQ(failReason(stood), "You moved off 0.0 s after stopping: stand still at the line for 3 s");
}

}  // namespace
