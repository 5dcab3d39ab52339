/*
 * Builds the trace that a lesson's first frame should leave for a given level number and compares
 * it with what the controller really sends. The level numbers 0 to 39 fall into four modes of ten,
 * and rowSteps gives the steps of each. startLesson in the fixture loads a scene for the number,
 * notes where the set-up's events begin and runs one frame; the tests then read the trace or the
 * scene's objects. Whatever the set-up or the scene builder reads, such as shownAtLoad, listSizes,
 * the store or the selected vehicle, has to be set before that call.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "lesson_fixture.h"
#include "platform/engine/math.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

std::string show(const std::string& path) { return "show " + path; }
std::string hide(const std::string& path) { return "hide " + path; }
std::string entry(const char* list, int n) { return std::string(list) + "/" + std::to_string(n); }
std::string routineStart(const char* name) {
    return std::string("routine GameManager ") + name + " start";
}

const Lines kChase = {"camera 2.5 8"};
const Lines kAdverts = {"advert hide_bottom_left_banners", "advert show_top_right_banner",
                        "advert hide_top_left_banner"};

// The message is the fixture's generated entry, list name and index, so 12 gives "text levltext1
// levlmsg1 12" and then "text levltext levlmsg 12". The comparison is ordered, so levltext1 has to
// stay first.
Lines levelTexts(int n) {
    return {"text levltext1 levlmsg1 " + std::to_string(n),
            "text levltext levlmsg " + std::to_string(n)};
}

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The row of the set-up for level number n, each step as the trace shows it; what the
// introduction routine does inside its start call is part of the row (cam8's checkpoint).
Lines rowSteps(int n) {
    if (n < 10) {
        const Lines placed = {show(entry("car", 1)), show(entry("levlcam", n))};
        // The position in this table is the level number, so a row must not be moved or left out.
        static const std::vector<Lines> tails = {
            {hide("checkpoint1"), show("building"), routineStart("cam6")},
            {hide("checkpoint2"), show("building"), routineStart("cam7")},
            {show("building"), routineStart("cam8"), show("checkpoint2")},
            {show("crossplp"), hide("checkpoint3"), show("building"), routineStart("cam9")},
            {hide("checkpoint4"), show("building"), routineStart("cam10")},
            {show("building"), hide("checkpoint6"), routineStart("camDM6")},
            {show("building"), hide("checkpoint7"), routineStart("camDM7")},
            {show("building"), hide("checkpoint8"), routineStart("camDM8")},
            {show("building"), hide("checkpoint9"), routineStart("camDM9")},
            {show("building"), routineStart("cam1")},
        };
        // A negative n would also take this branch and, once cast, index far past the table, so
        // callers pass 0 or more.
        return join({placed, kChase, tails[static_cast<std::size_t>(n)]});
    }
    // Expects car/0, which holds while the selected vehicle is 0. The traffic entry is 10 for the
    // whole mode, whatever n is.
    if (n < 20)
        return join({{show(entry("car", 0))}, kChase,
                     {hide("building"), hide("boundry"), show("boundry1"), show("objectpanl"),
                      show(entry("trafic", 10))},
                     levelTexts(n)});
    // This mode and the next have no chase camera step.
    if (n < 30)
        return join({{show("Planeground"), show(entry("car", 3)), show(entry("levlcam", n)),
                      hide("carmeter"), hide("building"), show("boundry"), hide("boundry1"),
                      show("remaining"), show("objectpanl")},
                     levelTexts(n)});
    return join({{show(entry("car", 2)), hide("centerbuilding"), show("parkingarea"),
                  show("objectpanl")},
                 levelTexts(n)});
}

// The first frame of a lesson with no stored coins: the set-up, then the first label refresh.
Lines firstFrame(int n) {
    // Lessons count from 1 within their mode: 29 gives 9 + 1 = "10", and 30 starts again at "1".
    const std::string lesson = std::to_string(n % 10 + 1);
    return join({{"timescale 1", show(entry("levels", n)), "text reward 0", "text coin 0",
                  "text coinews 0"},
                 rowSteps(n), kAdverts, {"text levelno " + lesson, "text coins 0"}});
}

// The slots do not follow the order of the modes. They must agree with the car entries in
// rowSteps, and slot 0 for 10 to 19 again assumes that vehicle 0 is selected.
int slotOf(int n) { return n < 10 ? 1 : n < 20 ? 0 : n < 30 ? 3 : 2; }

// Objects whose first change in `lines` is a hiding: the scene shows them as loaded, so that
// every step of the row is seen in the trace.
std::set<std::string> shownBefore(const Lines& lines) {
    std::set<std::string> seen;
    std::set<std::string> shown;
    for (const std::string& line : lines) {
        const bool hides = line.starts_with("hide ");
        if (!hides && !line.starts_with("show ")) continue;
        // Both prefixes, "show " and "hide ", are five characters long.
        const std::string path = line.substr(5);
        // The insertion has to come first in the condition, so that a showing is remembered too.
        // With the operands swapped, an object shown and later hidden would wrongly count as shown
        // at load.
        if (seen.insert(path).second && hides) shown.insert(path);
    }
    return shown;
}

using SetUpTest = LessonTest;

TEST_F(SetUpTest, EveryLevelNumberRunsItsRowInOrder) {
    for (int n = 0; n < 40; ++n) {
        shownAtLoad = shownBefore(firstFrame(n));
        // Set to true beforehand, so that finding it false afterwards proves the set-up cleared
        // it.
        gameplay::homecal = true;
        startLesson(n);
        EXPECT_THAT(trace.lines(setUpFrom), ElementsAreArray(firstFrame(n)))
            << "level number " << n;
        EXPECT_FALSE(gameplay::homecal);
        // Each pass loads a new scene, so the shared reference has to have moved on to that
        // scene's controller.
        EXPECT_EQ(gameplay::GM.get(), &controller());
        EXPECT_THAT(engine.authoringErrors(), ::testing::IsEmpty());
    }
}

// The set-up's frame runs physics after the set-up, so the vehicle has begun to settle.
void expectOnMarker(const velorin::Object& vehicle, const velorin::Object& marker, int n) {
    EXPECT_LT(velorin::length(vehicle.worldPosition() - marker.worldPosition()), 0.01f) << n;
    const velorin::Quat a = vehicle.worldRotation();
    const velorin::Quat b = marker.worldRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit of
    // 0.9999 allows an angle of about 1.6 degrees.
    EXPECT_GT(std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 0.9999f) << n;
}

// The fixture sets the markers 400 apart and turns marker k by k radians, so a vehicle placed on a
// neighbouring marker fails in both position and rotation.
TEST_F(SetUpTest, TheLessonsVehicleStandsOnItsStartMarker) {
    for (int n = 0; n < 40; ++n) {
        startLesson(n);
        const velorin::Object& vehicle = find(entry("car", slotOf(n)));
        const velorin::Object& marker = find(entry("startposin", n));
        EXPECT_TRUE(vehicle.active()) << n;
        expectOnMarker(vehicle, marker, n);
    }
}

TEST_F(SetUpTest, TheSecondModeDrivesTheSelectedVehicle) {
    for (int selected = 0; selected < 4; ++selected) {
        // Overrides the slot that slotOf would give for level number 14.
        VehicleSelection::_index = selected;
        startLesson(14);
        EXPECT_TRUE(find(entry("car", selected)).active()) << selected;
        expectOnMarker(find(entry("car", selected)), find(entry("startposin", 14)), selected);
    }
}

struct LessonLabel {
    int level;
    const char* text;
};

TEST_F(SetUpTest, TheLessonLabelCountsWithinTheMode) {
    // Takes both ends of each mode, where a slip in the remainder would show.
    const LessonLabel labels[] = {{0, "1"},  {9, "10"},  {10, "1"}, {19, "10"}, {20, "1"},
                                  {25, "6"}, {29, "10"}, {30, "1"}, {39, "10"}};
    for (const LessonLabel& label : labels) {
        startLesson(label.level);
        EXPECT_EQ(find("levelno").get<velorin::Label>()->text(), label.text) << label.level;
        EXPECT_EQ(gameplay::i, std::stoi(label.text));
    }
}

TEST_F(SetUpTest, CoinLabelsAreWrittenOnceAndTheBalanceOnEveryFrame) {
    engine.store().setInt("coins", 700);
    startLesson(12);
    // Changed after the set-up: the three labels written once must keep 700, while the next
    // frame's refresh has to pick up 1200.
    engine.store().setInt("coins", 1200);
    engine.runFrame();
    for (const char* once : {"reward", "coin", "coinews"})
        EXPECT_EQ(find(once).get<velorin::Label>()->text(), "700") << once;
    EXPECT_EQ(find("coins").get<velorin::Label>()->text(), "1200");
}

TEST_F(SetUpTest, ALevelNumberOutsideTheModesIsReportedOnceAndTheRestStillRuns) {
    // The nearest numbers beyond either end of the range.
    for (int n : {40, -1}) {
        startLesson(n);
        // With the frame inside startLesson this makes four frames, so a report repeated on every
        // frame would be counted four times.
        for (int frame = 0; frame < 3; ++frame) engine.runFrame();
        const Lines lines = trace.lines(setUpFrom);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("outside 0 to 39") != std::string::npos;
                                }),
                  1)
            << n;
        for (const std::string& advert : kAdverts)
            EXPECT_NE(std::find(lines.begin(), lines.end(), advert), lines.end()) << n;
        EXPECT_EQ(find("reward").get<velorin::Label>()->text(), "0");
        EXPECT_EQ(gameplay::GM.get(), &controller());
    }
}

TEST_F(SetUpTest, ShortListsAreReportedAndTheSetUpGoesOn) {
    // Entry 12 needs a list of at least 13, and the traffic entry 10 one of at least 11. levlmsg1
    // keeps its full size, so its label is still filled while levltext stays empty.
    listSizes = {{"levels", 5}, {"levlmsg", 3}, {"trafic", 2}};
    startLesson(12);
    // The reports are expected in the order in which the set-up reaches the lists.
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAreArray({HasSubstr("gameplay.levels: has no entry 12 (it has 5)"),
                                  HasSubstr("gameplay.trafic: has no entry 10 (it has 2)"),
                                  HasSubstr("levlmsg has no entry 12 (it has 3)")}));
    EXPECT_TRUE(find("objectpanl").active());
    EXPECT_EQ(find("levltext1").get<velorin::Label>()->text(), "levlmsg1 12");
    EXPECT_EQ(find("levltext").get<velorin::Label>()->text(), "");
    EXPECT_TRUE(find(entry("car", 0)).active());
}

}  // namespace
