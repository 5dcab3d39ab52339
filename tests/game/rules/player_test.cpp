/*
 * Checks what the rules component does when a car enters a tagged marker, by comparing the
 * recorded event log with expected lines of text. Small helpers spell those lines, and two tables
 * hold the expectations: one for the steps taken at the moment of entry, one for the steps that
 * follow over time. Both tables feed parameterised tests, while the single tests between them
 * cover repeated entries, missing parts, store values and the rivalry of failure and completion.
 * The level number and the selected vehicle are shared statics that decide which car slot a lesson
 * end halts, so a test sets them before the entry.
 */
#include "game/rules/player.h"

#include <gmock/gmock.h>

#include <climits>

#include "rules_fixture.h"

namespace rules_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// These helpers return whole log lines that are compared literally, so the verb, the path and the
// single blanks between them must match what the recorder writes.
std::string shown(std::string_view path) { return "show " + std::string(path); }
std::string hidden(std::string_view path) { return "hide " + std::string(path); }
std::string rule(std::string_view field) { return "Rules/" + std::string(field); }
// The marker's child 0; second() below names child 1. The path holds only while the marker object
// is named after its tag, so a marker made under another name, such as "stop2", has to be reached
// through child() instead.
std::string first(std::string_view marker) { return "Route/" + std::string(marker) + "/first"; }
std::string second(std::string_view marker) {
    return "Route/" + std::string(marker) + "/second";
}
// The path is fixed at slot 1 because the routines run on the rules component there, whichever car
// is being driven: completing with slot 0 still expects "routine Lesson/car/1 end1 start".
std::string routine(std::string_view name, std::string_view phase) {
    return "routine Lesson/car/1 " + std::string(name) + " " + std::string(phase);
}
// A car is halted by giving it a drag of 5.5. The slot is the car the lesson mode drives, which
// need not be the slot that runs the routines.
std::string halted(int slot) { return "drag Lesson/car/" + std::to_string(slot) + " 5.5"; }
std::string silenced(int slot) { return "enginevolume Lesson/car/" + std::to_string(slot) + " 0"; }

// What every lesson end writes and hides, after the halt of its vehicle.
std::vector<std::string> lessonEnd(int slot, std::string_view tag, int level) {
    // The order is part of the expectation: car first, then the two store writes, the hidden
    // controls and last the marker's own destruction. The coins line holds the new balance and not
    // the payment, so 500 is right only when the store starts without coins.
    return {halted(slot),
            silenced(slot),
            "store Level" + std::to_string(level) + " int 1",
            "store coins int 500",
            hidden(rule("gameplybtn")),
            hidden(rule("seatbeltgreen")),
            "destroy Route/" + std::string(tag)};
}
// The first list is taken by value and extended in place, so the lesson-end lines stay ahead of
// the lines that belong to one tag.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the dispatcher table: the state to prepare, then the complete log of a single entry.
struct RowCase {
    const char* tag;
    std::vector<std::string> before;  // markers entered first, in order
    // Paths to show after the earlier markers were entered. A step that hides an object leaves a
    // line only if the object was up, so the checkpoint row shows its first child beforehand to
    // make the hide visible in the log.
    std::vector<std::string> shownBefore;
    std::vector<std::string> expected;  // events of the entry, in order
    // Whether the entry leaves the marker's box trigger switched off. Three rows say false:
    // checkpoint, goodend and faildoubleline.
    bool disarms = true;
};

// Kept out of lessonEnd() because its place differs: the music goes off after the routine start
// for finish and complete, but before it for endM4 and lvlcomplete.
const std::string kMusicOff = hidden("Lesson/bgmusic");

// Level number 0, selected vehicle 0 unless a case says otherwise.
std::vector<RowCase> rowCases() {
    // With level 0 and vehicle 0 the four lesson ends halt different slots: finish 1, endM4 2,
    // lvlcomplete 3, and complete the selected one, 0. A row with earlier markers shows how one
    // rule cuts off another: after "stop", entering "fail" first stops stopcube, then shows the
    // fail image, starts failcube1 and hides only the first child of the stop marker.
    return {
        {"finish", {}, {}, concat(lessonEnd(1, "finish", 0), {routine("end", "start"), kMusicOff})},
        {"endM4", {}, {}, concat(lessonEnd(2, "endM4", 0), {kMusicOff, routine("", "start")})},
        {"stop", {}, {}, {shown(rule("stopimage")), shown(first("stop")), shown(second("stop")),
                          routine("stopcube", "start")}},
        {"fail", {"stop"}, {}, {routine("stopcube", "stop"), shown(rule("failimage")),
                                routine("failcube1", "start"), hidden(first("stop"))}},
        {"stoplpp", {}, {}, {shown(rule("stopimage")), shown(rule("cross")),
                             shown(first("stoplpp")), routine("stoppll", "start")}},
        {"failplp", {"stoplpp"}, {}, {routine("stoppll", "stop"), shown(rule("failimage")),
                                      routine("failplp", "start"), hidden(first("stoplpp"))}},
        {"turn", {}, {}, {shown(first("turn")), shown(rule("turnimg")), shown(rule("indatcor")),
                          routine("turnLeft", "start")}},
        {"notturn", {"wait"}, {}, {routine("waiting", "stop"), shown(rule("failimage")),
                                   routine("notsign", "start")}},
        {"NUturn", {}, {}, {shown(first("NUturn")), routine("NUturnU", "start"),
                            shown(rule("uturnimg"))}},
        {"Uturn", {"NUturn"}, {}, {routine("NUturnU", "stop"), hidden(rule("uturnimg")),
                                   shown(rule("Bruturnimg")), routine("UturnU", "start")}},
        {"Uturnstop", {}, {}, {shown(rule("usign")), shown(first("Uturnstop")),
                               routine("Uturnstop", "start")}},
        {"Uturn1", {}, {}, {shown(rule("usign2")), routine("UturnU1", "start")}},
        {"wait", {}, {}, {shown(rule("crossplp")), shown(rule("crossroad")), shown(first("wait")),
                          routine("waiting", "start")}},
        {"cross", {}, {}, {shown(rule("constructionimg")), routine("crossing", "start")}},
        {"checkpoint", {}, {first("checkpoint")},
         {hidden(first("checkpoint")), shown(second("checkpoint"))}, false},
        {"safe", {}, {}, {routine("SafeArea", "start")}},
        {"hit", {}, {}, {"text Rules/remainingHitText 5"}},
        {"complete", {}, {}, concat(lessonEnd(0, "complete", 0), {routine("end1", "start"), kMusicOff})},
        {"lvlcomplete", {}, {}, concat(lessonEnd(3, "lvlcomplete", 0), {kMusicOff, routine("end2", "start")})},
        {"speedlint", {}, {}, {shown(first("speedlint")), shown(rule("spedimg")),
                               routine("speeed", "start")}},
        {"spedfail", {"speedlint"}, {}, {routine("speeed", "stop"), shown(rule("failimage")),
                                         routine("fail", "start"), hidden(first("speedlint"))}},
        {"signalcube", {}, {}, {shown(rule("imgsignal")), shown(rule("traffic22")),
                                shown(rule("redeffect")), shown(first("signalcube")),
                                routine("trafficsignal", "start")}},
        {"failtraffic", {"signalcube", "signalcube1"}, {},
         {routine("trafficsignal1", "stop"), routine("trafficsignal", "stop"),
          shown(rule("failimage")), routine("signalfail", "start"), hidden(first("signalcube")),
          hidden(first("signalcube1"))}},
        {"doubleline", {}, {}, {routine("doubleLine", "start")}},
        {"dline", {}, {}, {routine("deLine", "start")}},
        {"turnRight", {}, {}, {shown(first("turnRight")), shown(rule("turnimg1")),
                               shown(rule("indatcorright")), routine("turnright", "start")}},
        {"notturnRight", {}, {}, {shown(rule("failimage")), routine("notsign", "start")}},
        {"faildoubleline", {"doubleline"}, {first("faildoubleline")},
         {routine("doubleLine", "stop"), shown(rule("failimage")), hidden(first("faildoubleline")),
          routine("doublelinefail", "start")},
         false},
        {"brakecube", {}, {}, {shown(rule("imgspd")), routine("dontstop", "start")}},
        {"goodend", {}, {}, {shown(rule("ruleimage1")), routine("dontstopr", "start")}, false},
        {"brakecubecube", {}, {}, {shown(rule("dontimg")), routine("dontstopp", "start")}},
        {"brakecubeend", {}, {}, {hidden(rule("dpcube"))}},
        {"signalcube1", {}, {}, {shown(rule("imgsignal")), shown(rule("traffic22")),
                                 shown(rule("redeffect1")), shown(first("signalcube1")),
                                 routine("trafficsignal1", "start")}},
        {"cptrue", {}, {}, {shown(rule("checkpointl6"))}},
        {"cptrue1", {}, {}, {shown(rule("arrow6"))}},
        {"cptrue2", {}, {}, {shown(rule("arrow7"))}},
        {"arow", {}, {}, {shown(rule("arrow10")), hidden(rule("arow"))}},
        {"enter", {}, {}, {}},
    };
}

// RulesTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DispatcherRowTest : public RulesTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DispatcherRowTest, EntryRunsTheRowsStepsInOrder) {
    const RowCase& row = GetParam();
    for (const std::string& tag : row.before) enterNew(tag);
    // The marker has to exist before the loop below, since shownBefore may name one of its own
    // children, as the checkpoint row does.
    velorin::Object& entered = marker(row.tag);
    for (const std::string& path : row.shownBefore) find(path).show();
    // Drops the events of the preparation. Without this the "stop" of the fail row would put its
    // own image, strip and routine lines in front of the expected ones.
    log.events.clear();

    enter(entered);

    // Order and number both count, so an additional event fails the row just as a missing one
    // does.
    EXPECT_THAT(log.lines(), ElementsAreArray(row.expected));
    // The lesson ends have already asked for the marker's destruction, but the object goes only
    // with the next frame, so its trigger can still be read here.
    EXPECT_EQ(!entered.get<velorin::BoxTrigger>()->enabled(), row.disarms);
    EXPECT_THAT(rulesErrors(), IsEmpty());
}

std::vector<RowCase> disarmingRows() {
    std::vector<RowCase> rows = rowCases();
    // Removes the rows whose marker stays armed; their repeated entries are covered by a test of
    // their own further down.
    std::erase_if(rows, [](const RowCase& row) { return !row.disarms; });
    return rows;
}

// A separate type gives the second test its own suite, so that it can be instantiated with the
// shorter row list. Deriving does not carry over the parameterised test of the base.
class DisarmedMarkerTest : public DispatcherRowTest {};

TEST_P(DisarmedMarkerTest, NeverReactsAgain) {
    const RowCase& row = GetParam();
    // The row's earlier markers are left out on purpose: disarming must not depend on another
    // routine being under way.
    velorin::Object& entered = enterNew(row.tag);
    // A lesson end destroys its marker, so there is nothing to enter again. For those rows the
    // check is that the object has left the scene after one frame.
    if (!entered.live()) {
        engine.runFrame();  // the lesson ends destroy their marker
        EXPECT_EQ(scene().find(std::string("Route/") + row.tag), nullptr);
        return;
    }
    log.events.clear();
    enter(entered);
    EXPECT_THAT(log.lines(), IsEmpty());
}

// The tag becomes the last part of the test name. Test names must be unique and made of letters,
// digits and underscores, so a tag can stand in the table only once.
const auto kTagName = [](const auto& info) { return std::string(info.param.tag); };
INSTANTIATE_TEST_SUITE_P(EveryTag, DispatcherRowTest, ::testing::ValuesIn(rowCases()), kTagName);
INSTANTIATE_TEST_SUITE_P(DisarmingTags, DisarmedMarkerTest, ::testing::ValuesIn(disarmingRows()),
                         kTagName);

TEST_F(RulesTest, TagsOutsideTheTableDoNothing) {
    // Matching is exact: "Finish" and "STOP" differ in case, "stop " has a trailing blank, and
    // "turnright" is the name of a routine whose tag is "turnRight".
    for (const char* tag : {"", "Finish", "STOP", "Hit", "turnright", "stop ", "unknown"})
        enterNew(tag);
    EXPECT_THAT(log.lines(), IsEmpty());
    // The capitalised "Hit" must not have taken anything from the allowance either.
    EXPECT_EQ(rules().damage, 6);
    EXPECT_THAT(rulesErrors(), IsEmpty());
}

TEST_F(RulesTest, SceneStartSetsTimeScaleAndHitAllowance) {
    // The allowance counts down from 6, so the label reads 5 after the first hit and 0 after the
    // sixth, the one that fails the lesson.
    EXPECT_EQ(rules().damage, 6);
    EXPECT_EQ(engine.clock().scale(), 1.0);
}

TEST_F(RulesTest, SixHitsFailTheLessonOnceAndLaterHitsCountBelowZero) {
    std::vector<std::string> labels;
    for (int hit = 1; hit <= 8; ++hit) {
        // A fresh obstacle per round, under its own name, because a marker reacts only to its
        // first touch.
        velorin::Object& obstacle = marker("hit", "obstacle" + std::to_string(hit));
        enter(obstacle);
        enter(obstacle);  // touching it again counts nothing
        labels.push_back(find("Rules/remainingHitText").get<velorin::Label>()->text());
        EXPECT_EQ(obstacle.get<velorin::Shape>()->material(), "dented");
    }
    EXPECT_THAT(labels, ElementsAre("5", "4", "3", "2", "1", "0", "-1", "-2"));
    // One sound for each of the eight counted hits, including the two after the failure; the
    // second touches are silent.
    EXPECT_EQ(find("Rules/sound").get<velorin::AudioSource>()->playCount(), 8u);
    // No frame has run since the sixth hit, so the failure sequence is still waiting for its first
    // timed step. Hits seven and eight must not add another run beside it.
    EXPECT_EQ(rules().runningRoutines("failed"), 1u);
    const std::vector<std::string> events = log.lines();
    // The running count alone would miss a routine that was stopped and started again, so its
    // starts in the log are counted too.
    EXPECT_EQ(std::count(events.begin(), events.end(), routine("failed", "start")), 1);
}

TEST_F(RulesTest, CompletingTwicePaysTwiceAndKeepsTheKeyAtOne) {
    mainmenu::levlno = 5;
    for (int run = 0; run < 2; ++run) {
        enterNew("finish");
        // The destroyed marker leaves the scene at the end of the frame, which frees its path
        // before the next round makes a marker of the same name.
        engine.runFrame();
    }
    EXPECT_EQ(engine.store().getInt("coins"), 1000);
    // The level key is a flag that is written as 1, not a counter, whereas the coins add up: 500 +
    // 500 = 1000.
    EXPECT_EQ(engine.store().getInt("Level5"), 1);
}

TEST_F(RulesTest, TheCompletionKeyNamesTheLevelNumberInDecimal) {
    // The number is written without padding, so 5 gives "Level5" and 19 gives "Level19". Using
    // endM4 throughout shows that the key follows the level number alone, whatever lesson mode
    // that number belongs to.
    for (int level : {0, 5, 19, 35, 39}) {
        mainmenu::levlno = level;
        enterNew("endM4");
        engine.runFrame();
        EXPECT_EQ(engine.store().getInt("Level" + std::to_string(level)), 1) << level;
    }
}

TEST_F(RulesTest, CoinsSaturateAtTheLargestInt) {
    // A completion adds 500. INT_MAX - 500 is the last balance where the sum fits exactly; from
    // INT_MAX - 499 on, a plain int addition would overflow, so the balance stops at INT_MAX.
    for (int stored : {INT_MAX - 500, INT_MAX - 499, INT_MAX - 1, INT_MAX}) {
        engine.store().setInt("coins", stored);
        enterNew("complete");
        engine.runFrame();
        EXPECT_EQ(engine.store().getInt("coins"),
                  stored == INT_MAX - 500 ? INT_MAX : INT_MAX) << stored;
    }
    // Only the upper end is limited. A negative balance is added to as it is: -700 + 500 = -200.
    engine.store().setInt("coins", -700);
    enterNew("complete");
    EXPECT_EQ(engine.store().getInt("coins"), -200);
}

TEST_F(RulesTest, LvlcompletePlacesSlotThreeOnTheLevelsEndPose) {
    // The expected pose has the level number as x and twice the number as z, so a neighbouring
    // entry of the pose list would be off in both coordinates: level 24 would give 24 and 48.
    mainmenu::levlno = 23;
    enterNew("lvlcomplete");
    const velorin::Vec3 at = find("Lesson/car/3").worldPosition();
    EXPECT_EQ(at.x, 23.0f);
    EXPECT_EQ(at.z, 46.0f);
}

TEST_F(RulesTest, TheMarkersThatDoNotDisarmReactOnEveryEntry) {
    velorin::Object& checkpoint = enterNew("checkpoint");
    log.events.clear();
    // The marker is still armed and does run its steps, but the first child is already hidden and
    // the second already shown, so nothing changes and nothing is logged.
    enter(checkpoint);
    EXPECT_THAT(log.lines(), IsEmpty()) << "a checkpoint entered again stays as it was";
    EXPECT_FALSE(checkpoint.child(0)->shown());
    EXPECT_TRUE(checkpoint.child(1)->shown());

    velorin::Object& goodend = enterNew("goodend");
    enter(goodend);
    // The second entry starts a run beside the first instead of replacing it.
    EXPECT_EQ(rules().runningRoutines("dontstopr"), 2u);

    velorin::Object& doubleLine = enterNew("faildoubleline");
    runFor(0.5);
    // Taken down by hand so that seeing it again proves the second entry reacted, since the first
    // entry's notice would otherwise still be up.
    find("Rules/failimage").hide();
    enter(doubleLine);
    EXPECT_TRUE(find("Rules/failimage").shown());
    EXPECT_EQ(rules().runningRoutines("doublelinefail"), 2u);
    // Brings the time to one second after the first entry, plus a frame because a timed step falls
    // on the first frame at or after its time. The second run would hide the image only at 1.5 s,
    // so its notice is cut to half a second.
    runFor(0.5 + kFrame);
    EXPECT_FALSE(find("Rules/failimage").shown()) << "the first run hides it after one second";
}

TEST_F(RulesTest, GoodendComparesTheDrivenVehiclesSpeedWithTheLimit) {
    // Vehicle 0 is selected and stands still; the car that the mode drives is the one timed.
    const struct {
        // The level picks the car that is measured: 4 means slot 1, 24 slot 3, 34 slot 2, and 14
        // the selected vehicle, here slot 0. The limit is inclusive: 40 km/h shows the image,
        // 40.01 does not.
        int level;
        int driven;
        float kmh;
        bool shows;
    } cases[] = {{4, 1, 0, true},      {4, 1, 39.9f, true}, {24, 3, 40, true},
                 {24, 3, 40.01f, false}, {34, 2, 90, false}, {14, 0, 41, false}};
    for (const auto& c : cases) {
        mainmenu::levlno = c.level;
        // The other cars are set to 0, so in the cases that are too fast a check on the wrong car
        // would read a permitted speed and show the image.
        for (int slot = 0; slot < 4; ++slot) setSpeed(slot, slot == c.driven ? c.kmh : 0);
        enterNew("goodend");
        // The loop itself never hides this image, so the 40.01 case, coming after three that show
        // it, also requires that a speed over the limit leaves it down.
        EXPECT_EQ(find("Rules/ruleimage1").shown(), c.shows) << c.level << " " << c.kmh;
        // This marker neither disarms nor destroys itself, so it is removed by hand and a frame is
        // run before the next case makes one at the same path.
        scene().find("Route/goodend")->destroy();
        engine.runFrame();
    }
}

TEST_F(RulesTest, FailRowsWithNothingRunningStillCarryOutEveryStep) {
    for (const char* tag : {"fail", "failplp", "spedfail", "failtraffic", "notturn"}) {
        log.events.clear();
        enterNew(tag);
        // With no routine to stop, the fail image comes first in the log. After the matching
        // approach marker, a routine's "stop" line would precede it.
        EXPECT_EQ(log.lines().front(), shown(rule("failimage"))) << tag;
        // Showing an image that is already up would leave no line, so it is taken down for the
        // next tag.
        find("Rules/failimage").hide();
    }
    EXPECT_THAT(rulesErrors(), IsEmpty()) << "a recorded field holding no marker is skipped";
}

TEST_F(RulesTest, AStopFailureInTheFirstSecondLeavesTheStopNoticeUp) {
    enterNew("stop");
    // The stop notice is due to be hidden at 1 s by stopcube. Failing at 0.5 s stops that routine,
    // so its remaining steps never run, and the 7 s below reach past the time when the last of
    // them would have come.
    runFor(0.5);
    enterNew("fail");
    runFor(7);
    EXPECT_TRUE(find("Rules/stopimage").shown());
    EXPECT_TRUE(find("Route/stop/second").shown()) << "failcube1 hides only the first child";
    EXPECT_FALSE(find("Route/stop/first").shown());
    EXPECT_FALSE(find("Rules/failimage").shown());
}

// Crawling over the line is not stopping: the strip stays armed past its 3 s until the car has
// stood, so a car that rolls on at walking pace reaches it; one that then stops clears it.
TEST_F(RulesTest, AStopLineIsPassedOnlyOnceTheCarHasStood) {
    // At level 0 the driven car is slot 1, so this is the speed that the stop rule watches.
    setSpeed(1, 5);
    velorin::Object& stop = enterNew("stop");
    runFor(5);
    EXPECT_TRUE(stop.child(0)->shown()) << "rolling at 5 km/h, the strip is still armed";
    EXPECT_FALSE(find("Rules/ruleimage").shown());
    // 1.5 km/h already counts as standing while 5 km/h does not. As the 3 s are long over, the
    // strip clears within a single frame.
    setSpeed(1, 1.5f);
    runFor(kFrame);
    EXPECT_FALSE(stop.child(0)->shown()) << "all but stopped: the rule is passed";
    // The rule image comes two seconds after the strip clears and stays for one second, so the
    // check must fall inside that second.
    runFor(2);
    EXPECT_TRUE(find("Rules/ruleimage").shown());

    // A car that stood at once passes on the usual time, however it moves on afterwards.
    setSpeed(1, 0);
    // The first marker is disarmed by now but still in the scene, so a new one is made under
    // another name.
    velorin::Object& second = marker("stop", "stop2");
    enter(second);
    runFor(1);
    // The car stood during the first second, and that is remembered: driving off at 20 km/h does
    // not hold the strip back, which clears at the usual 3 s.
    setSpeed(1, 20);
    runFor(2 + kFrame);
    EXPECT_FALSE(second.child(0)->shown());
}

TEST_F(RulesTest, AUturnInTimeLeavesTheApproachMarkerArmed) {
    enterNew("NUturn");
    runFor(4);
    enterNew("Uturn");
    // The approach routine would have hidden its strip 9 s after the entry. The U-turn at 4 s
    // stopped it, so the strip is still up at 14 s, while the U-turn's own image went down after
    // its two seconds.
    runFor(10);
    EXPECT_TRUE(find("Route/NUturn/first").shown());
    EXPECT_FALSE(find("Rules/Bruturnimg").shown());
}

TEST_F(RulesTest, EnterSwitchesTheAnimatorOn) {
    // The animator has to be looked at directly, because entering this marker leaves no line in
    // the event log.
    EXPECT_FALSE(find("Rules/e1").get<velorin::Animator>()->playing());
    enterNew("enter");
    EXPECT_TRUE(find("Rules/e1").get<velorin::Animator>()->playing());
}

// A lesson is decided once: the panel of one outcome never shows over the other's.
TEST_F(RulesTest, AFailedLessonCannotBeCompleted) {
    // Six hits use up the whole allowance, so the lesson has failed before the first end marker is
    // touched.
    for (int hit = 0; hit < 6; ++hit) enterNew("hit");
    for (const char* end : {"finish", "complete", "lvlcomplete", "endM4"}) enterNew(end);
    // The longest completion sequence shows its panel after 8 s, so a wrongly started one would
    // have become visible by then.
    runFor(8 + kFrame);
    EXPECT_TRUE(find("Rules/Failpanel").shown());
    for (const char* panel : {"completapnl", "completepnl2", "completapn3", "completapn4"})
        EXPECT_FALSE(find(std::string("Rules/") + panel).shown()) << panel;
    // A refused completion must not pay or unlock either; a key that was never written reads as 0.
    EXPECT_EQ(engine.store().getInt("coins"), 0);
    EXPECT_EQ(engine.store().getInt("Level0"), 0);
}

TEST_F(RulesTest, ACompletedLessonCannotBeFailed) {
    enterNew("finish");
    // The hits are still counted down to 0 on the label, but reaching 0 no longer starts the
    // failure, whose panel would appear half a second later.
    for (int hit = 0; hit < 6; ++hit) enterNew("hit");
    runFor(6 + kFrame);
    EXPECT_EQ(find("Rules/remainingHitText").get<velorin::Label>()->text(), "0");
    EXPECT_TRUE(find("Rules/completapnl").shown());
    EXPECT_FALSE(find("Rules/Failpanel").shown());
    EXPECT_EQ(engine.store().getInt("coins"), 500);
}

TEST_F(RulesTest, MissingPartsAreReportedOnceAndTheStepIsSkipped) {
    // The finish sequence uses camera entry 1 twice, to show it at 1 s and to hide it at 6 s. With
    // the list empty both steps are skipped, yet only one message is expected.
    setField(rules(), "endcam", std::vector<velorin::ObjectRef>{});
    velorin::Object& bare = scene().create("bare", scene().find("Route"));
    bare.setTag("stop");  // no trigger, no children
    // Entered twice, since a marker without a trigger cannot be disarmed and runs its steps again.
    // The three gaps must still be reported once each, not six times.
    for (int entry = 0; entry < 2; ++entry) enter(bare);
    enterNew("finish");
    runFor(6 + kFrame);
    EXPECT_TRUE(find("Rules/completapnl").shown()) << "the sequence goes on past the gap";
    EXPECT_THAT(rulesErrors(),
                ElementsAre("Lesson/car/1: player: rule marker Route/bare has no box trigger "
                            "to switch off",
                            "Lesson/car/1: player: rule marker Route/bare has no child 0",
                            "Lesson/car/1: player: rule marker Route/bare has no child 1",
                            "Lesson/car/1: player.endcam: has no entry 1 (it has 0)"));
}

// ---- timelines of the outcome sequences -------------------------------------------------

struct TimedEvent {
    // Seconds since the entry. It is the earliest moment for the step, which may come up to one
    // frame later.
    double t;
    std::string text;
};

// A marker's whole sequence of effects. The routine name is used to check that the sequence has
// ended and to name the test, so it must be different in each case.
struct TimelineCase {
    const char* routine;
    const char* tag;
    std::vector<std::string> before;
    std::vector<std::string> shownBefore;
    std::vector<TimedEvent> timeline;  // from the entry, routine events left out
    // Chooses the mode and with it the halted car: 4 gives slot 1, 25 slot 3 and 35 slot 2. At 13
    // the selected vehicle counts, so that case also sets the selection to 2.
    int level = 0;
    int selected = 0;
};

std::vector<TimelineCase> timelineCases() {
    const std::string fi = rule("failimage");
    // Steps with the same time must also come in the order given. The two traffic lights share
    // their phases, red until 6 s, yellow until 9 s, then green, but end differently:
    // trafficsignal shows ruleimage3 from 10 to 14 s, trafficsignal1 shows ruleimage from 11 to 12
    // s. In the end and end1 cases the level number is also the index of the swapped characters,
    // as in chracter/4 and Finalcharacter/4.
    return {
        {"turnLeft", "turn", {}, {}, {{0, shown(first("turn"))}, {0, shown(rule("turnimg"))},
                                      {0, shown(rule("indatcor"))}, {1, hidden(rule("turnimg"))}}},
        {"turnright", "turnRight", {}, {}, {{0, shown(first("turnRight"))},
                                            {0, shown(rule("turnimg1"))},
                                            {0, shown(rule("indatcorright"))},
                                            {1, hidden(rule("turnimg1"))}}},
        {"Uturnstop", "Uturnstop", {}, {}, {{0, shown(rule("usign"))},
                                            {0, shown(first("Uturnstop"))},
                                            {1, hidden(rule("usign"))}}},
        {"UturnU1", "Uturn1", {}, {}, {{0, shown(rule("usign2"))}, {1, hidden(rule("usign2"))}}},
        {"UturnU", "Uturn", {}, {}, {{0, shown(rule("Bruturnimg"))},
                                     {2, hidden(rule("Bruturnimg"))}}},
        {"crossing", "cross", {}, {}, {{0, shown(rule("constructionimg"))},
                                       {1, hidden(rule("constructionimg"))}}},
        {"notsign", "notturnRight", {}, {}, {{0, shown(fi)}, {1, hidden(fi)}}},
        {"doublelinefail", "faildoubleline", {}, {first("faildoubleline")},
         {{0, shown(fi)}, {0, hidden(first("faildoubleline"))}, {1, hidden(fi)}}},
        {"dontstop", "brakecube", {}, {}, {{0, shown(rule("imgspd"))}, {1, hidden(rule("imgspd"))},
                                           {1, shown(rule("dp"))}, {1, shown(rule("dp2"))}}},
        {"dontstopr", "goodend", {}, {rule("dp"), rule("dp2")},
         {{0, shown(rule("ruleimage1"))}, {1, hidden(rule("dp"))}, {1, hidden(rule("dp2"))}}},
        {"SafeArea", "safe", {}, {}, {{1, shown(rule("ruleimage"))}, {2, hidden(rule("ruleimage"))}}},
        {"deLine", "dline", {}, {}, {{1, shown(rule("ruleimage"))}, {2, hidden(rule("ruleimage"))}}},
        {"doubleLine", "doubleline", {}, {}, {{1, shown(rule("Dimg"))}, {2, hidden(rule("Dimg"))}}},
        {"dontstopp", "brakecubecube", {}, {}, {{0, shown(rule("dontimg"))}, {1, shown(rule("dp1"))},
                                                {2, hidden(rule("dontimg"))}}},
        {"fail", "spedfail", {"speedlint"}, {}, {{0, shown(fi)}, {0, hidden(first("speedlint"))},
                                                 {1, hidden(fi)}}},
        {"failplp", "failplp", {"stoplpp"}, {}, {{0, shown(fi)}, {0, hidden(first("stoplpp"))},
                                                 {1, hidden(fi)}}},
        {"failcube1", "fail", {"stop"}, {}, {{0, shown(fi)}, {0, hidden(first("stop"))},
                                             {1, hidden(fi)}}},
        {"signalfail", "failtraffic", {"signalcube"}, {},
         {{0, shown(fi)}, {0, hidden(first("signalcube"))}, {1, hidden(fi)}}},
        {"stopcube", "stop", {}, {},
         {{0, shown(rule("stopimage"))}, {0, shown(first("stop"))}, {0, shown(second("stop"))},
          {1, hidden(rule("stopimage"))}, {3, hidden(first("stop"))}, {3, hidden(second("stop"))},
          {5, shown(rule("ruleimage"))}, {6, hidden(rule("ruleimage"))},
          {6, hidden(rule("stopcub"))}}},
        {"stoppll", "stoplpp", {}, {},
         {{0, shown(rule("stopimage"))}, {0, shown(rule("cross"))}, {0, shown(first("stoplpp"))},
          {0.5, hidden(rule("stopimage"))}, {1, shown(rule("crossplp"))},
          {2, hidden(rule("crossplp"))}, {15, shown(rule("ruleimage"))},
          {16, hidden(rule("ruleimage"))}, {16.5, hidden(first("stoplpp"))},
          {24.5, hidden(rule("cross"))}}},
        {"waiting", "wait", {}, {},
         {{0, shown(rule("crossplp"))}, {0, shown(rule("crossroad"))}, {0, shown(first("wait"))},
          {1, hidden(rule("crossplp"))}, {6, hidden(first("wait"))}, {12, shown(rule("ruleimage"))},
          {24, hidden(rule("crossroad"))}, {25, hidden(rule("ruleimage"))}}},
        {"speeed", "speedlint", {}, {},
         {{0, shown(first("speedlint"))}, {0, shown(rule("spedimg"))},
          {1, hidden(rule("spedimg"))}, {3, shown(rule("ruleimage"))},
          {3, hidden(first("speedlint"))}, {4, hidden(rule("ruleimage"))}}},
        {"NUturnU", "NUturn", {}, {},
         {{0, shown(first("NUturn"))}, {0, shown(rule("uturnimg"))},
          {1, hidden(rule("uturnimg"))}, {9, hidden(first("NUturn"))}}},
        {"trafficsignal", "signalcube", {}, {},
         {{0, shown(rule("imgsignal"))}, {0, shown(rule("traffic22"))},
          {0, shown(rule("redeffect"))}, {0, shown(first("signalcube"))},
          {1, hidden(rule("imgsignal"))}, {6, hidden(rule("redeffect"))},
          {6, hidden(first("signalcube"))}, {6, shown(rule("yelloweffect"))},
          {6, shown(rule("imgsignal2"))}, {7, hidden(rule("imgsignal2"))},
          {9, hidden(rule("yelloweffect"))}, {9, shown(rule("greeneffect"))},
          {10, shown(rule("ruleimage3"))}, {13, hidden(rule("traffic22"))},
          {14, hidden(rule("ruleimage3"))}}},
        {"trafficsignal1", "signalcube1", {}, {},
         {{0, shown(rule("imgsignal"))}, {0, shown(rule("traffic22"))},
          {0, shown(rule("redeffect1"))}, {0, shown(first("signalcube1"))},
          {1, hidden(rule("imgsignal"))}, {6, hidden(rule("redeffect1"))},
          {6, hidden(first("signalcube1"))}, {6, shown(rule("yelloweffect1"))},
          {6, shown(rule("imgsignal2"))}, {7, hidden(rule("imgsignal2"))},
          {9, hidden(rule("yelloweffect1"))}, {9, shown(rule("greeneffect1"))},
          {11, shown(rule("ruleimage"))}, {12, hidden(rule("ruleimage"))},
          {14, hidden(rule("traffic22"))}}},
        {"end", "finish", {}, {},
         {{0, halted(1)}, {0, silenced(1)}, {0, "store Level4 int 1"}, {0, "store coins int 500"},
          {0, hidden(rule("gameplybtn"))}, {0, hidden(rule("seatbeltgreen"))},
          {0, "destroy Route/finish"}, {0, hidden("Lesson/bgmusic")},
          {1, hidden(rule("chracter/4"))}, {1, shown(rule("Finalcharacter/4"))},
          {1, shown(rule("endcam/1"))}, {1, hidden(rule("seatbelt"))},
          {6, hidden(rule("endcam/1"))}, {6, "volume 1"}, {6, shown(rule("completapnl"))}},
         4},
        {"end1", "complete", {}, {},
         {{0, halted(2)}, {0, silenced(2)}, {0, "store Level13 int 1"}, {0, "store coins int 500"},
          {0, hidden(rule("gameplybtn"))}, {0, hidden(rule("seatbeltgreen"))},
          {0, "destroy Route/complete"}, {0, hidden("Lesson/bgmusic")},
          {1, hidden(rule("chracter/13"))}, {1, shown(rule("Finalcharacter/13"))},
          {1, shown(rule("endcam/2"))}, {1, hidden(rule("seatbelt"))},
          {6, hidden(rule("endcam/2"))}, {6, "volume 1"}, {6, shown(rule("completepnl2"))}},
         13, 2},
        {"end2", "lvlcomplete", {}, {},
         {{0, halted(3)}, {0, silenced(3)}, {0, "store Level25 int 1"}, {0, "store coins int 500"},
          {0, hidden(rule("gameplybtn"))}, {0, hidden(rule("seatbeltgreen"))},
          {0, "destroy Route/lvlcomplete"}, {0, hidden("Lesson/bgmusic")},
          {1, shown(rule("endcam3/3"))}, {1, hidden(rule("seatbelt"))},
          {8, hidden(rule("endcam3/3"))}, {8, "volume 1"}, {8, shown(rule("completapn3"))}},
         25},
        {"mode4", "endM4", {}, {},
         {{0, halted(2)}, {0, silenced(2)}, {0, "store Level35 int 1"}, {0, "store coins int 500"},
          {0, hidden(rule("gameplybtn"))}, {0, hidden(rule("seatbeltgreen"))},
          {0, "destroy Route/endM4"}, {0, hidden("Lesson/bgmusic")},
          {1, shown(rule("endcam/2"))}, {1, hidden(rule("seatbelt"))},
          {6, hidden(rule("endcam/2"))}, {6, "volume 1"}, {6, shown(rule("completapn4"))}},
         35},
        // A parking lesson with vehicle 3 selected: the failure halts the parking car, slot 2.
        {"failed", "hit", {"hit1", "hit2", "hit3", "hit4", "hit5"}, {},
         {{0, "text Rules/remainingHitText 0"}, {0.5, shown(rule("Failpanel"))},
          {0.5, halted(2)}, {0.5, silenced(2)}, {0.5, hidden("Lesson/bgmusic")}},
         38, 3},
    };
}

// Pairs a timeline with a frame rate, so that a sequence that counted frames instead of time would
// fail at one of the rates.
class OutcomeTimelineTest
    : public RulesTest,
      public ::testing::WithParamInterface<std::tuple<TimelineCase, int>> {};

// Each step happens on the first frame at or after its time, at several frame rates.
TEST_P(OutcomeTimelineTest, StepsHappenWithinOneFrameOfTheirTime) {
    const auto& [c, framesPerSecond] = GetParam();
    engine.clock().setFrameTime(velorin::kTicksPerSecond / framesPerSecond);
    const double frame = 1.0 / framesPerSecond;
    // Set before any marker is entered, because an entry reads both to find its car, its store key
    // and its list entries.
    mainmenu::levlno = c.level;
    VehicleSelection::_index = c.selected;
    for (const std::string& tag : c.before) {
        // "hit1" to "hit5" are object names for five separate markers that all carry the tag
        // "hit"; other tags serve as name and tag at once. Five of them bring the allowance to 1,
        // so the case's own marker is the sixth and failing hit.
        enter(marker(tag.rfind("hit", 0) == 0 ? "hit" : tag, tag));
    }
    velorin::Object& entered = marker(c.tag);
    for (const std::string& path : c.shownBefore) find(path).show();
    log.events.clear();
    const double start = engine.clock().seconds();
    enter(entered);
    // Runs one second beyond the last listed step, so that a late additional event would still be
    // logged and fail the comparison.
    runFor(c.timeline.back().t + 1);

    std::vector<std::string> expected, actual;
    for (const TimedEvent& e : c.timeline) expected.push_back(e.text);
    std::vector<double> times;
    for (const Event& e : log.events) {
        // Starts and stops of routines are covered by the row table; the timeline holds only their
        // effects.
        if (e.line.rfind("routine", 0) == 0) continue;
        actual.push_back(e.line);
        times.push_back(e.t - start);
    }
    // Ends the test on a mismatch, since the loop below walks the measured times and the timeline
    // by the same index and needs them to be equally long.
    ASSERT_THAT(actual, ElementsAreArray(expected));
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The small allowance absorbs rounding from subtracting two times held as doubles; beyond
        // that, no step may come early.
        EXPECT_GE(times[i], c.timeline[i].t - 1e-9) << expected[i];
        // At 30 frames per second a step due at 0.5 s must fall before about 0.533 s, at 144
        // before about 0.507 s.
        EXPECT_LT(times[i], c.timeline[i].t + frame) << expected[i];
    }
    // The last listed step must also be the routine's end: a run still waiting for something would
    // be counted here.
    EXPECT_EQ(rules().runningRoutines(c.routine), 0u) << "the sequence has ended";
    EXPECT_THAT(rulesErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EverySequence, OutcomeTimelineTest,
                         ::testing::Combine(::testing::ValuesIn(timelineCases()),
                                            ::testing::Values(30, 60, 144)),
                         [](const auto& info) {
                             // Gives names such as "stopcube_at_60fps", which tell the three runs
                             // of one sequence apart.
                             return std::string(std::get<0>(info.param).routine) + "_at_" +
                                    std::to_string(std::get<1>(info.param)) + "fps";
                         });

}  // namespace
}  // namespace rules_test
