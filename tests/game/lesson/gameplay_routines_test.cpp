/*
 * Checks the timing of the lesson's routines: the introductions of levels 0 to 9, the two
 * indicators and the seat belt notices. Expected timelines are lists of time and trace line,
 * compared in full and in order with what was recorded, so an extra, missing or swapped line
 * fails. Every test runs at several frame rates, and the timelines must not depend on the rate.
 * Recorded times are absolute; they are shifted to count from the lesson's set-up or from the
 * first press before they are compared.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "lesson_fixture.h"

namespace {

using ::testing::ElementsAreArray;

struct Step {
    double t;  // seconds after the set-up's frame
    std::string line;
};

// Recorded times are differences of doubles, so exact equality could fail on rounding alone.
bool operator==(const Step& a, const Step& b) {
    // Waits of whole and half seconds fall on frame boundaries at every rate tested here.
    return std::abs(a.t - b.t) < 1e-6 && a.line == b.line;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print a step in a failed
// match, so it has to stay in the same namespace as Step.
void PrintTo(const Step& step, std::ostream* out) { *out << step.t << " " << step.line; }

// The closing lines that all introductions share, every one at time t: the level's camera goes,
// its own objects change, the traffic groups appear, both texts are set and the routine ends.
// Level 0 gives seven steps at 7 s. The order inside that one moment is checked too, so the caller
// lists the objects in the order the lesson changes them.
std::vector<Step> drivingBegins(double t, int n, std::vector<std::string> shown,
                                std::vector<int> traffic, const char* routine) {
    std::vector<Step> steps = {{t, "hide levlcam/" + std::to_string(n)}};
    for (const std::string& object : shown) steps.push_back({t, object});
    for (int group : traffic) steps.push_back({t, "show trafic/" + std::to_string(group)});
    // The title line levltext1 is expected before levltext, both with the level's number.
    steps.push_back({t, "text levltext1 levlmsg1 " + std::to_string(n)});
    steps.push_back({t, "text levltext levlmsg " + std::to_string(n)});
    steps.push_back({t, std::string("routine GameManager ") + routine + " end"});
    return steps;
}

// Takes the first list by value and extends that copy. It does not sort, so the first list must
// hold the earlier steps.
std::vector<Step> join(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// What each introduction shows and hides after the set-up, with its time.
std::vector<Step> introduction(int n) {
    // The default branch is level 9, and its lines carry that number, so it would not fit any
    // higher level.
    switch (n) {
        case 0:
            return drivingBegins(7, 0, {"show checkpoint1", "show objectpanl"}, {0}, "cam6");
        case 1:
            return join({{2, "show image"}, {2, "show Layer"}, {4, "hide image"},
                         {4, "hide Layer"}, {8, "show turnimg1"}, {8, "show Layer1"},
                         {9, "hide turnimg1"}, {11, "hide Layer1"}},
                        drivingBegins(13, 1, {"hide Waypoints1", "show objectpanl",
                                              "show checkpoint2"},
                                      {1}, "cam7"));
        case 2:
            return join({{3, "show usign"}, {5, "hide usign"}},
                        drivingBegins(13, 2, {"hide Waypoints", "show objectpanl",
                                              "show checkpoint3"},
                                      {2}, "cam8"));
        case 3:
            return join({{5, "show notificationplp"}, {6.5, "hide notificationplp"},
                         {16.5, "hide crossplp"}},
                        drivingBegins(19.5, 3, {"show objectpanl", "show checkpoint3"}, {3},
                                      "cam9"));
        case 4:
            return drivingBegins(10, 4, {"show objectpanl", "show checkpoint4"}, {4}, "cam10");
        case 5:
            // Traffic groups do not simply follow the level number: level 5 shows 5 and 11, level
            // 7 shows 7 and 8, and levels 8 and 9 then show 9 and 10.
            return join({{3, "show spedimg"}, {4, "hide spedimg"}},
                        drivingBegins(11, 5, {"show checkpoint6", "show objectpanl"}, {5, 11},
                                      "camDM6"));
        case 6:
            return join({{1, "show imgsignal"}, {2, "hide imgsignal"}, {3, "show redeffect"},
                         {4, "hide redeffect"}, {5, "show imgsignal2"}, {5, "show yelloweffect"},
                         {6, "hide yelloweffect"}, {6, "show greeneffect"},
                         {6, "hide imgsignal2"}},
                        drivingBegins(9, 6, {"show checkpoint7", "show objectpanl"}, {6},
                                      "camDM7"));
        case 7:
            return join({{3, "show imgspd"}, {4, "hide imgspd"}},
                        drivingBegins(9, 7, {"show checkpoint8", "show objectpanl"}, {7, 8},
                                      "camDM8"));
        case 8:
            return join({{3, "show dontimg"}, {4, "hide dontimg"}},
                        drivingBegins(6, 8, {"show checkpoint9", "show objectpanl"}, {9},
                                      "camDM9"));
        default:
            return drivingBegins(2, 9, {"show objectpanl"}, {10}, "cam1");
    }
}

class RoutineTest : public LessonTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        // The parameter is a frame rate, so one frame lasts a second's ticks divided by it. It is
        // set before any lesson starts, so the set-up's own frame already has this length.
        engine.clock().setFrameTime(velorin::kTicksPerSecond / GetParam());
        // These are shown at load because hiding a hidden object leaves no line; without them the
        // expected "hide" steps for the waypoints, the crossing and the indicators would be
        // absent.
        shownAtLoad = {"Waypoints", "Waypoints1", "crossplp", "turnimg", "indatcor",
                       "indatcorright"};
    }
    /// Everything recorded from event `from` on, with times counted from `origin`.
    std::vector<Step> stepsSince(std::size_t from, double origin) const {
        // Shifts each time by origin, so a line recorded at origin itself comes out at 0.
        std::vector<Step> steps;
        for (std::size_t k = from; k < trace.events.size(); ++k)
            steps.push_back({trace.events[k].t - origin, trace.events[k].line});
        return steps;
    }
    /// Everything recorded after the set-up's frame, with times counted from the set-up.
    std::vector<Step> stepsAfterSetUp() const { return stepsSince(afterFirstFrame, startTime); }
    /// Game time since the set-up.
    double sinceSetUp() const { return engine.clock().seconds() - startTime; }
};

TEST_P(RoutineTest, EachIntroductionFollowsItsTimeline) {
    for (int n = 0; n < 10; ++n) {
        startLesson(n);
        // The longest introduction, level 3, ends at 19.5 s, so 25 s covers them all and also
        // catches a line that comes after the end.
        runFor(25);
        EXPECT_THAT(stepsAfterSetUp(), ElementsAreArray(introduction(n))) << "level " << n;
    }
}

TEST_P(RoutineTest, TheFirstLessonStartsFromItsOwnMarker) {
    for (const auto& [n, marker] : {std::pair{0, "start1"}, std::pair{1, "start2"}}) {
        startLesson(n);
        // Stops at the moment driving begins, 7 s for level 0 and 13 s for level 1, before the car
        // can have moved off its marker. Both levels drive car/1.
        runFor(n == 0 ? 7 : 13);
        EXPECT_EQ(find("car/1").worldPosition(), find(marker).worldPosition()) << n;
    }
}

TEST_P(RoutineTest, PausingDoesNotDelayAnIntroduction) {
    startLesson(0);
    runFor(3);
    press("pause");
    // Runs on to 7 s after the set-up, not for 7 s more. The introduction must end there just as
    // it does without the pause at 3 s, with the pause panel still up.
    runFor(7);
    EXPECT_TRUE(find("objectpanl").active());
    EXPECT_TRUE(find("pausepnl").active());
}

TEST_P(RoutineTest, EachIndicatorRunKeepsItsOwnTime) {
    startLesson(12);
    // The set-up has already used some game time, so the presses are timed from here and the
    // recorded lines are shifted by the same amount.
    const double origin = sinceSetUp();
    const std::size_t from = trace.events.size();
    press("indicator");
    runFor(origin + 3);
    // The first run is still going and is not cancelled: it hides the rule image at 4 s, and the
    // second run shows it again at 3 + 2 = 5 s and hides it at 3 + 4 = 7 s. The ticking is
    // different: the old routine is stopped and a new one started, so it has one end, at 7 s.
    press("indicator");
    runFor(origin + 8);
    // The turn prompts are already hidden when the second run starts, so it hides nothing.
    const std::vector<Step> expected = {
        {0, "routine GameManager sign start"},
        {0, "hide turnimg"},
        {0, "hide Null/arrow"},
        {0, "hide Null7/arrow"},
        {0, "hide Null8/arrow"},
        {0, "hide Null4/arrow"},
        {0, "hide Null6/arrow"},
        {0, "drag car/0 0"},
        {0, "routine GameManager ticking start"},
        {2, "show Ruleimage"},
        {3, "routine GameManager sign start"},
        {3, "drag car/0 0"},
        {3, "routine GameManager ticking stop"},
        {3, "routine GameManager ticking start"},
        {4, "hide Ruleimage"},
        {4, "hide indatcor"},
        {4, "routine GameManager sign end"},
        {5, "show Ruleimage"},
        {7, "hide Ruleimage"},
        {7, "routine GameManager sign end"},
        {7, "routine GameManager ticking end"}};
    // Adding startTime turns origin back into an absolute clock time, which is what the trace
    // holds.
    EXPECT_THAT(stepsSince(from, startTime + origin), ElementsAreArray(expected));
}

TEST_P(RoutineTest, TheRightIndicatorShowsItsRuleImageSooner) {
    startLesson(12);
    const double origin = sinceSetUp();
    const std::size_t from = trace.events.size();
    press("indicatorright");
    runFor(origin + 5);
    // The image appears after 1 s and goes at 3 s, against 2 s and 4 s on the left. In that last
    // moment the sign routine ends before the ticking does.
    const std::vector<Step> expected = {{0, "routine GameManager signright start"},
                                        {0, "hide turnimg"},
                                        {0, "hide right/arrow"},
                                        {0, "hide right1/arrow"},
                                        {0, "hide right2/arrow"},
                                        {0, "drag car/0 0"},
                                        {0, "routine GameManager ticking start"},
                                        {1, "show Ruleimage"},
                                        {3, "hide Ruleimage"},
                                        {3, "hide indatcorright"},
                                        {3, "routine GameManager signright end"},
                                        {3, "routine GameManager ticking end"}};
    EXPECT_THAT(stepsSince(from, startTime + origin), ElementsAreArray(expected));
}

TEST_P(RoutineTest, EachSeatBeltRunHidesItsImageOneSecondAfterItsOwnStart) {
    for (const auto& [command, image, routine] :
         {std::tuple{"seatred", "seatbeltred", "redseatbelt"},
          std::tuple{"seatgreen", "seatbeltgreen", "greenseatbelt"}}) {
        // A fresh lesson for each command, so no routine or image is left over from the one
        // before.
        startLesson(12);
        const double origin = sinceSetUp();
        press(command);
        runFor(origin + 0.5);
        press(command);
        runFor(origin + 0.75);
        EXPECT_TRUE(find(image).active()) << command;
        // The runs started at 0 and 0.5 s, so at 0.75 s both are waiting.
        EXPECT_EQ(controller().runningRoutines(routine), 2u);
        runFor(origin + 1);
        // The first run hides the image at 1 s although the second, due at 1.5 s, is still
        // counting; a repeated press does not keep the image up longer.
        EXPECT_FALSE(find(image).active()) << command;
        EXPECT_EQ(controller().runningRoutines(routine), 1u);
        runFor(origin + 1.5);
        EXPECT_EQ(controller().runningRoutines(routine), 0u);
        // Pressed again after the image went, it shows again.
        press(command);
        // With both runs finished, nothing is left that could hide the image early, so a new press
        // starts from a clean state.
        EXPECT_TRUE(find(image).active()) << command;
    }
}

// Half a second is a whole number of frames at each rate, 15, 30 and 72, which the comparison of
// times relies on. A new rate has to be even as well.
INSTANTIATE_TEST_SUITE_P(FrameRates, RoutineTest, ::testing::Values(30, 60, 144));

}  // namespace
