/*
 * Runs a lesson's rules from the tagged markers the car enters. A trigger entry is matched to a
 * row by its tag; the row usually switches the marker off, shows its signs and starts a timed
 * routine. For most timed rules the routine running out is the pass, and a fail marker stops it
 * first. Armed markers, arming times and the outcome are kept in fields that rows, routines and
 * the per-frame checks share. A row that ends the lesson settles the outcome and halts the car
 * before its closing routine shows a panel.
 */
#include "game/rules/player.h"

#include <climits>
#include <cmath>

#include "game/progress/shared_state.h"
#include "game/progress/store_keys.h"
#include "game/progress/vehicle_parts.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_trigger.h"
#include "platform/traffic/pedestrian.h"
#include "platform/visual/shape.h"

using velorin::FieldKind;
using velorin::Object;
using velorin::ObjectRef;
using velorin::Routine;
using velorin::wait;

namespace {

// onStart loads this into `damage` and each hit takes one off, so the sixth hit brings the count
// to 0 and fails the lesson.
constexpr int kHitAllowance = 6;
constexpr int kCompletionReward = 500;
// An indicator used this long before a turn's marker signalled that turn on its approach.
constexpr double kSignalledApproachSeconds = 10;

// Player-facing slots of the lesson controller's vehicles, by mode.
constexpr int kModeOneSlot = 1;
// Modes 3 and 4 use slots 3 and 2, in step with drivenSlot: level number 35 is in mode 4 and
// drives slot 2. The same numbers pick the end cameras, so a changed slot moves both.
constexpr int kModeFourSlot = 2;
constexpr int kModeThreeSlot = 3;

int selectedVehicle() { return shared::selectedVehicle; }

}  // namespace

// Rows start, stop and count most routines by name, so a string here must match the one they use.
// The coach is not marked as required, and the code below tests it before each use.
const velorin::ClassInfo& player::describe() {
    // Scene objects the rows show and hide must be assigned; the recorded fields are filled
    // as markers are entered. endcam serves entries 1, 2 and every selectable slot 0 to 3.
    constexpr bool kRequired = true;
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for the rest of the run.
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<player>("player")
            .field<&player::completapnl>("completapnl", FieldKind::Object, 0, kRequired)
            .field<&player::completapn4>("completapn4", FieldKind::Object, 0, kRequired)
            .field<&player::gameplybtn>("gameplybtn", FieldKind::Object, 0, kRequired)
            .field<&player::seatbeltgreen>("seatbeltgreen", FieldKind::Object, 0, kRequired)
            .field<&player::stopimage>("stopimage", FieldKind::Object, 0, kRequired)
            .field<&player::failimage>("failimage", FieldKind::Object, 0, kRequired)
            .field<&player::stopcub>("stopcub", FieldKind::Object, 0, kRequired)
            .field<&player::completepnl2>("completepnl2", FieldKind::Object, 0, kRequired)
            .field<&player::ruleimage>("ruleimage", FieldKind::Object, 0, kRequired)
            .field<&player::Null1>("Null1", FieldKind::Object)
            .field<&player::turnimg>("turnimg", FieldKind::Object, 0, kRequired)
            .field<&player::uturnimg>("uturnimg", FieldKind::Object, 0, kRequired)
            .field<&player::Bruturnimg>("Bruturnimg", FieldKind::Object, 0, kRequired)
            .field<&player::Null2>("Null2", FieldKind::Object)
            .field<&player::usign>("usign", FieldKind::Object, 0, kRequired)
            .field<&player::usign2>("usign2", FieldKind::Object, 0, kRequired)
            .field<&player::indatcor>("indatcor", FieldKind::Object, 0, kRequired)
            .field<&player::crossroad>("crossroad", FieldKind::Object, 0, kRequired)
            .field<&player::crossplp>("crossplp", FieldKind::Object, 0, kRequired)
            .field<&player::Null5>("Null5", FieldKind::Object)
            .field<&player::constructionimg>("constructionimg", FieldKind::Object, 0, kRequired)
            .field<&player::turnimg1>("turnimg1", FieldKind::Object, 0, kRequired)
            .field<&player::ruleimage1>("ruleimage1", FieldKind::Object, 0, kRequired)
            .field<&player::seatbelt>("seatbelt", FieldKind::Object, 0, kRequired)
            .field<&player::completapn3>("completapn3", FieldKind::Object, 0, kRequired)
            .field<&player::Failpanel>("Failpanel", FieldKind::Object, 0, kRequired)
            .field<&player::spdbrk>("spdbrk", FieldKind::Object)
            .field<&player::spedimg>("spedimg", FieldKind::Object, 0, kRequired)
            .field<&player::stpplp>("stpplp", FieldKind::Object)
            .field<&player::cross>("cross", FieldKind::Object, 0, kRequired)
            .field<&player::redeffect>("redeffect", FieldKind::Object, 0, kRequired)
            .field<&player::yelloweffect>("yelloweffect", FieldKind::Object, 0, kRequired)
            .field<&player::greeneffect>("greeneffect", FieldKind::Object, 0, kRequired)
            .field<&player::traffic22>("traffic22", FieldKind::Object, 0, kRequired)
            .field<&player::lightcube>("lightcube", FieldKind::Object)
            .field<&player::imgsignal>("imgsignal", FieldKind::Object, 0, kRequired)
            .field<&player::imgsignal2>("imgsignal2", FieldKind::Object, 0, kRequired)
            .field<&player::indatcorright>("indatcorright", FieldKind::Object, 0, kRequired)
            .field<&player::right1>("right1", FieldKind::Object)
            .field<&player::imgspd>("imgspd", FieldKind::Object, 0, kRequired)
            .field<&player::Dimg>("Dimg", FieldKind::Object, 0, kRequired)
            .field<&player::right>("right", FieldKind::Object)
            .field<&player::DL>("DL", FieldKind::Object)
            .field<&player::dp>("dp", FieldKind::Object, 0, kRequired)
            .field<&player::dp2>("dp2", FieldKind::Object, 0, kRequired)
            .field<&player::dp1>("dp1", FieldKind::Object, 0, kRequired)
            .field<&player::dontimg>("dontimg", FieldKind::Object, 0, kRequired)
            .field<&player::redeffect1>("redeffect1", FieldKind::Object, 0, kRequired)
            .field<&player::yelloweffect1>("yelloweffect1", FieldKind::Object, 0, kRequired)
            .field<&player::greeneffect1>("greeneffect1", FieldKind::Object, 0, kRequired)
            .field<&player::lightcube1>("lightcube1", FieldKind::Object)
            .field<&player::right2>("right2", FieldKind::Object)
            .field<&player::dpcube>("dpcube", FieldKind::Object, 0, kRequired)
            .field<&player::checkpointl6>("checkpointl6", FieldKind::Object, 0, kRequired)
            .field<&player::arrow6>("arrow6", FieldKind::Object, 0, kRequired)
            .field<&player::arrow7>("arrow7", FieldKind::Object, 0, kRequired)
            .field<&player::ruleimage3>("ruleimage3", FieldKind::Object, 0, kRequired)
            .field<&player::arrow10>("arrow10", FieldKind::Object, 0, kRequired)
            .field<&player::arow>("arow", FieldKind::Object, 0, kRequired)
            .field<&player::chracter>("chracter", FieldKind::ObjectList)
            .field<&player::Finalcharacter>("Finalcharacter", FieldKind::ObjectList)
            .field<&player::endcam>("endcam", FieldKind::ObjectList, 4)
            .field<&player::endcam3>("endcam3", FieldKind::ObjectList, 4)
            .field<&player::newMaterial>("newMaterial", FieldKind::String)
            .component<&player::sound>("sound", kRequired)
            .field<&player::damage>("damage", FieldKind::Int)
            .field<&player::endposition>("endposition", FieldKind::ObjectList)
            .component<&player::remainingHitText>("remainingHitText", kRequired)
            .field<&player::SpeedLimit>("SpeedLimit", FieldKind::Int)
            .component<&player::e1>("e1", kRequired)
            .component<&player::coach>("coach")
            .routine<&player::dontstopp>("dontstopp")
            .routine<&player::dontstopr>("dontstopr")
            .routine<&player::dontstop>("dontstop")
            .routine<&player::doublelinefail>("doublelinefail")
            .routine<&player::deLine>("deLine")
            .routine<&player::turnright>("turnright")
            .routine<&player::doubleLine>("doubleLine")
            .routine<&player::trafficsignal>("trafficsignal")
            .routine<&player::trafficsignal1>("trafficsignal1")
            .routine<&player::signalfail>("signalfail")
            .routine<&player::stoppll>("stoppll")
            .routine<&player::speeed>("speeed")
            .routine<&player::failplp>("failplp")
            .routine<&player::fail>("fail")
            .routine<&player::end>("end")
            .routine<&player::mode4>("mode4")
            .routine<&player::end2>("end2")
            .routine<&player::stopcube>("stopcube")
            .routine<&player::failcube1>("failcube1")
            .routine<&player::NUturnU>("NUturnU")
            .routine<&player::UturnU>("UturnU")
            .routine<&player::Uturnstop>("Uturnstop")
            .routine<&player::UturnU1>("UturnU1")
            .routine<&player::notsign>("notsign")
            .routine<&player::turnLeft>("turnLeft")
            .routine<&player::waiting>("waiting")
            .routine<&player::crossing>("crossing")
            .routine<&player::SafeArea>("SafeArea")
            .routine<&player::end1>("end1")
            .routine<&player::failed>("failed")
            .build();
    return info;
}

// The tag table, in the order the tags are compared.
const player::Row player::kRows[] = {
    {"finish", &player::enterFinish},
    {"endM4", &player::enterEndM4},
    {"stop", &player::enterStop, RuleFamily::StopLine},
    {"fail", &player::enterFail},
    {"stoplpp", &player::enterStoplpp, RuleFamily::PedestrianStop},
    {"failplp", &player::enterFailplp},
    {"turn", &player::enterTurn, RuleFamily::LeftTurn},
    {"notturn", &player::enterNotturn},
    {"NUturn", &player::enterNUturn, RuleFamily::UTurn},
    {"Uturn", &player::enterUturn},
    {"Uturnstop", &player::enterUturnstop, RuleFamily::UTurn},
    {"Uturn1", &player::enterUturn1},
    {"wait", &player::enterWait, RuleFamily::Crossing},
    {"cross", &player::enterCross, RuleFamily::Obstacle},
    {"checkpoint", &player::enterCheckpoint},
    {"safe", &player::enterSafe},
    {"hit", &player::enterHit, RuleFamily::Obstacle},
    {"complete", &player::enterComplete},
    {"lvlcomplete", &player::enterLvlcomplete},
    {"speedlint", &player::enterSpeedlint, RuleFamily::SpeedLimit},
    {"spedfail", &player::enterSpedfail},
    {"signalcube", &player::enterSignalcube, RuleFamily::Signal},
    {"failtraffic", &player::enterFailtraffic},
    {"doubleline", &player::enterDoubleline, RuleFamily::DoubleLine},
    {"dline", &player::enterDline},
    {"turnRight", &player::enterTurnRight, RuleFamily::RightTurn},
    {"notturnRight", &player::enterNotturnRight},
    {"faildoubleline", &player::enterFaildoubleline},
    {"brakecube", &player::enterBrakecube, RuleFamily::SpeedLimit},
    {"goodend", &player::enterGoodend},
    {"brakecubecube", &player::enterBrakecubecube},
    {"brakecubeend", &player::enterBrakecubeend},
    {"signalcube1", &player::enterSignalcube1, RuleFamily::Signal},
    {"cptrue", &player::enterCptrue},
    {"cptrue1", &player::enterCptrue1},
    {"cptrue2", &player::enterCptrue2},
    {"arow", &player::enterArow},
    {"enter", &player::enterEnter},
};

// Walks the whole tree below `root`, marks the families found and then lists them in kRuleFamilies
// order. Duplicates therefore collapse and scene order has no effect: markers tagged "hit", "stop"
// and "cross" give StopLine, Obstacle. Hidden and switched-off objects count too, since neither
// state is tested.
std::vector<RuleFamily> player::familiesArmedUnder(const velorin::Object& root) {
    // Indexed by the enumerator's value, which works because the enumerators run from 0 and
    // kRuleFamilies lists them all. A family added to the enum but not to that array would index
    // past the end.
    std::vector<bool> armed(kRuleFamilies.size(), false);
    // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
    const auto visit = [&](const auto& self, const velorin::Object& object) -> void {
        // A walker counts a hit like a cone, but what a lesson teaches of people is its crossings.
        const bool walker = object.get<velorin::Pedestrian>() != nullptr;
        for (const Row& row : kRows)
            if (row.arms && object.tag() == row.tag && !walker)
                armed[static_cast<std::size_t>(*row.arms)] = true;
        for (const velorin::Object* child : object.children()) self(self, *child);
    };
    visit(visit, root);
    std::vector<RuleFamily> families;
    for (const RuleFamily family : kRuleFamilies)
        if (armed[static_cast<std::size_t>(family)]) families.push_back(family);
    return families;
}

// Reads the shared reference directly instead of going through lessonController(), so asking while
// no lesson is loaded gives an empty list and no error report.
std::vector<RuleFamily> player::lessonFamilies() {
    const LessonStage* lesson = shared::lessonController.get();
    const velorin::Object* root = lesson ? lesson->levelRoot() : nullptr;
    return root ? familiesArmedUnder(*root) : std::vector<RuleFamily>{};
}

void player::onStart() {
    engine().setTimeScale(1);
    // Overwrites whatever value the scene gave the field, so the allowance is the same in every
    // lesson.
    damage = kHitAllowance;
}

void player::onFrame() {
    // Must stay ahead of the early return below: turns are watched whether or not a stop line is
    // armed.
    noticeSignalledTurns();
    if (!stopLine_.armed()) return;
    // Sampling needs both a driven vehicle and its controller; a frame without either adds no
    // sample. The samples are the speed history behind stopcube's pass and the figures enterFail
    // reports.
    if (Object* vehicle = drivenVehicle())
        if (const std::optional<float> kmh = vehicleSpeedKmh(*this, *vehicle))
            stopLine_.sample(engine().clock().seconds(), *kmh);
}

void player::onTriggerEntered(Object& other) {
    // A switched-off or hidden trigger reports nothing in the physics step; entries that reach
    // us another way (a script, a marker hidden meanwhile) must be ignored alike.
    if (const auto* trigger = other.get<velorin::BoxTrigger>(); trigger && !trigger->active())
        return;
    // Runs at most one row for an entry, and an unknown tag does nothing. An object without a box
    // trigger also gets this far; rows that call disarm then report it.
    for (const Row& row : kRows) {
        if (other.tag() != row.tag) continue;
        (this->*row.run)(other);
        // The row may have destroyed `other`, as finishPattern does, so its tag must not be read
        // again.
        return;
    }
}

// ---- rows -------------------------------------------------------------------------------

void player::enterFinish(Object& marker) {
    // A finish reached after failing earns neither completion nor coins.
    if (lessonFailed()) return;
    // Has to come before finishPattern, which destroys the marker that this call still switches
    // off.
    writeCompletion(marker, kModeOneSlot);
    finishPattern(marker);
    startRoutine("end");
    musicOff();
}

void player::enterEndM4(Object& marker) {
    if (lessonFailed()) return;
    writeCompletion(marker, kModeFourSlot);
    finishPattern(marker);
    musicOff();
    startRoutine(mode4());
}

void player::enterStop(Object& marker) {
    show(stopimage);
    // Kept so that stopcube or failcube1 can hide this marker's children later, when the row's own
    // reference is long gone.
    Null1 = &marker;
    disarm(marker);
    setChildShown(marker, 0, true);
    setChildShown(marker, 1, true);
    // From here onFrame samples the speed, so a stop made while the notice is still up counts as
    // well.
    stopLine_.arm();
    startRoutine("stopcube");
}

void player::enterFail(Object& marker) {
    RuleCheck stop{RuleFamily::StopLine};
    // Both figures are read before disarm() ends the watch. failPattern then stops stopcube, so
    // the same line cannot be passed afterwards.
    stop.kmh = stopLine_.slowestKmh();
    stop.stoodFor = stopLine_.stoodFor();
    stopLine_.disarm();
    failPattern(marker, "stopcube", "failcube1");
    coachFailed(stop);
}

void player::enterStoplpp(Object& marker) {
    show(stopimage);
    show(cross);
    stpplp = &marker;
    disarm(marker);
    setChildShown(marker, 0, true);
    // Lets a failure tell how long the driver waited. stoppll passes the rule 16.5 s after this
    // moment.
    stoplppArmedAt_ = engine().clock().seconds();
    startRoutine("stoppll");
}

void player::enterFailplp(Object& marker) {
    RuleCheck stop{RuleFamily::PedestrianStop};
    // Armed at 40 s and entered at 50 s gives 10 s, short of the 16.5 s that stoppll asks for.
    stop.armedFor = armedFor(stoplppArmedAt_);
    failPattern(marker, "stoppll", "failplp");
    coachFailed(stop);
}

void player::enterTurn(Object& marker) {
    disarm(marker);
    setChildShown(marker, 0, true);
    show(turnimg);
    show(indatcor);
    watchTurn(marker, false);
    // Must follow the line that shows child 0, or the strip would come back up after being
    // cleared. A strip cleared here is seen by noticeSignalledTurns, which then passes the turn.
    clearStripIfSignalled(marker, false);
    startRoutine("turnLeft");
}

void player::enterNotturn(Object& marker) {
    // One fail tag serves the crossing and the left turn: an armed crossing is the one broken.
    RuleCheck broken{RuleFamily::LeftTurn};
    // Has to be asked before failPattern, which stops "waiting" and would bring the count to 0.
    if (runningRoutines("waiting") > 0) {
        broken.family = RuleFamily::Crossing;
        broken.armedFor = armedFor(waitArmedAt_);
    } else {
        // Ends the watch, so that noticeSignalledTurns cannot pass a turn that has just been
        // failed.
        leftTurn_ = {};
    }
    failPattern(marker, "waiting", "notsign");
    coachFailed(broken);
}

void player::enterNUturn(Object& marker) {
    Null2 = &marker;
    disarm(marker);
    setChildShown(marker, 0, true);
    // Here the routine's end is the failure: unless a "Uturn" marker stops it, the mistake is
    // recorded nine seconds from now.
    startRoutine("NUturnU");
}

void player::enterUturn(Object& marker) {
    stopRoutine("NUturnU");
    // A turn made within the approach notice's second stops the routine before it takes the
    // notice down, which would leave it over "U-turn made" for the rest of the lesson.
    hide(uturnimg);
    disarm(marker);
    show(Bruturnimg);
    startRoutine("UturnU");
    coachPassed(RuleCheck{RuleFamily::UTurn});
}

void player::enterUturnstop(Object& marker) {
    show(usign);
    disarm(marker);
    setChildShown(marker, 0, true);
    startRoutine("Uturnstop");
}

void player::enterUturn1(Object& marker) {
    disarm(marker);
    show(usign2);
    startRoutine("UturnU1");
}

void player::enterWait(Object& marker) {
    show(crossplp);
    show(crossroad);
    Null5 = &marker;
    disarm(marker);
    setChildShown(marker, 0, true);
    // The crossing passes after 6 s of waiting; a fail marker entered 4 s from now reports 4 s.
    waitArmedAt_ = engine().clock().seconds();
    startRoutine("waiting");
}

void player::enterCross(Object& marker) {
    disarm(marker);
    show(constructionimg);
    startRoutine("crossing");
}

void player::enterCheckpoint(Object& marker) {
    // Swaps the first child for the second. The marker stays armed, and entering it again only
    // repeats the same state.
    setChildShown(marker, 0, false);
    setChildShown(marker, 1, true);
}

void player::enterSafe(Object& marker) {
    disarm(marker);
    startRoutine("SafeArea");
}

void player::enterHit(Object& marker) {
    if (velorin::AudioSource* source = sound.get())
        source->play();
    else
        reportAuthoringError("sound refers to no audio source");
    // Switched off at the first touch, so one obstacle costs one hit however often the car runs
    // into it.
    disarm(marker);
    if (auto* shape = marker.get<velorin::Shape>())
        shape->setMaterial(newMaterial);
    else
        reportAuthoringError("obstacle " + marker.path() + " has no shape to change");
    // Hits past the allowance keep counting down; the floor only keeps the count defined.
    if (damage > INT_MIN) --damage;
    // Built after the count goes down, so the first hit reports 5 left. Recording it here also
    // puts the sixth hit among the mistakes before `failed` asks the coach for the report half a
    // second later.
    RuleCheck hit{RuleFamily::Obstacle};
    hit.hitsLeft = damage;
    coachFailed(hit);
    if (velorin::Label* label = remainingHitText.get())
        label->setText(std::to_string(damage));
    else
        reportAuthoringError("remainingHitText refers to no label");
    // Testing for exactly 0 starts the failure once: the sixth hit gives 0 and a seventh gives -1.
    // A hit after the lesson was completed finds the outcome no longer Driving and cannot fail it.
    if (damage == 0 && outcome_ == Outcome::Driving) {
        outcome_ = Outcome::Failed;
        startRoutine("failed");
    }
}

void player::enterComplete(Object& marker) {
    if (lessonFailed()) return;
    // Mode 2 is driven in the selected vehicle, so the slot to halt is not a constant here.
    writeCompletion(marker, selectedVehicle());
    finishPattern(marker);
    startRoutine("end1");
    musicOff();
}

void player::enterLvlcomplete(Object& marker) {
    if (lessonFailed()) return;
    writeCompletion(marker, kModeThreeSlot);
    Object* vehicle = vehicleSlot(kModeThreeSlot);
    // Indexed by level number, not by the lesson within the mode: lesson 5 of mode 3 is level
    // number 24 and uses entry 24.
    Object* pose = need(endposition, shared::levelNumber);
    // Without both the vehicle and the pose the car stays where it was halted, and the lesson
    // still completes.
    if (vehicle && pose) {
        vehicle->setWorldPosition(pose->worldPosition());
        vehicle->setWorldRotation(pose->worldRotation());
    }
    finishPattern(marker);
    musicOff();
    startRoutine("end2");
}

void player::enterSpeedlint(Object& marker) {
    disarm(marker);
    // gateCheck measures from this marker to its first child to work out the gate's limit, and
    // speeed hides that child when the rule is passed.
    spdbrk = &marker;
    setChildShown(marker, 0, true);
    show(spedimg);
    startRoutine("speeed");
}

void player::enterSpedfail(Object& marker) {
    // Takes the speed at the moment of entry, so the report shows how fast the car was when it was
    // caught.
    const RuleCheck tooFast = gateCheck();
    failPattern(marker, "speeed", "fail");
    coachFailed(tooFast);
}

void player::enterSignalcube(Object& marker) {
    disarm(marker);
    show(imgsignal);
    show(traffic22);
    show(redeffect);
    lightcube = &marker;
    setChildShown(marker, 0, true);
    startRoutine("trafficsignal");
}

void player::enterFailtraffic(Object& marker) {
    // One fail tag serves both signals, and either one's routine may be the one running, so both
    // are stopped before they can pass.
    stopRoutine("trafficsignal1");
    failPattern(marker, "trafficsignal", "signalfail");
    coachFailed(RuleCheck{RuleFamily::Signal});
}

void player::enterDoubleline(Object& marker) {
    disarm(marker);
    // Only shows a notice. The rule is decided by the next marker: "dline" passes it and
    // "faildoubleline" fails it.
    startRoutine("doubleLine");
}

void player::enterDline(Object& marker) {
    disarm(marker);
    startRoutine("deLine");
    coachPassed(RuleCheck{RuleFamily::DoubleLine});
}

void player::enterTurnRight(Object& marker) {
    right = &marker;
    right1 = &marker;
    right2 = &marker;
    disarm(marker);
    setChildShown(marker, 0, true);
    show(turnimg1);
    show(indatcorright);
    watchTurn(marker, true);
    // The same order as for the left turn: the strip is shown first and then cleared if the driver
    // has already signalled.
    clearStripIfSignalled(marker, true);
    startRoutine("turnright");
}

void player::enterNotturnRight(Object& marker) {
    disarm(marker);
    show(failimage);
    startRoutine("notsign");
    // The turnright routine only hides a sign and passes nothing, so dropping the watch is what
    // keeps a failed turn from being passed later.
    rightTurn_ = {};
    coachFailed(RuleCheck{RuleFamily::RightTurn});
}

void player::enterFaildoubleline(Object& marker) {
    // The trigger stays enabled, so entering it again records another mistake.
    DL = &marker;
    stopRoutine("doubleLine");
    show(failimage);
    setChildShown(marker, 0, false);
    startRoutine("doublelinefail");
    coachFailed(RuleCheck{RuleFamily::DoubleLine});
}

void player::enterBrakecube(Object& marker) {
    disarm(marker);
    show(imgspd);
    startRoutine("dontstop");
}

void player::enterGoodend(Object&) {
    if (Object* vehicle = drivenVehicle()) {
        if (const std::optional<float> kmh = vehicleSpeedKmh(*this, *vehicle)) {
            // The limit itself is allowed: with a limit of 40, a speed of 40.0 is kept and 40.1 is
            // not.
            const bool kept = *kmh <= static_cast<float>(SpeedLimit);
            Object* image = need(ruleimage1);
            if (image) image->setShown(kept);
            RuleCheck zone = speedCheck();
            // Replaces the speed that speedCheck read with the one compared above, so the coach
            // reports the figure that decided the rule.
            zone.kmh = *kmh;
            if (kept) coachPassed(zone);
            else coachFailed(zone);
        }
    }
    // Runs even when no speed could be read: the zone is then neither passed nor failed, but the
    // signs that dontstop put up still come down.
    startRoutine("dontstopr");
}

void player::enterBrakecubecube(Object& marker) {
    disarm(marker);
    show(dontimg);
    startRoutine("dontstopp");
}

void player::enterBrakecubeend(Object& marker) {
    disarm(marker);
    hide(dpcube);
}

void player::enterSignalcube1(Object& marker) {
    disarm(marker);
    show(imgsignal);
    show(traffic22);
    show(redeffect1);
    // The second signal has its own recorded marker and light effects but shares imgsignal and
    // traffic22 with the first.
    lightcube1 = &marker;
    setChildShown(marker, 0, true);
    startRoutine("trafficsignal1");
}

void player::enterCptrue(Object& marker) {
    disarm(marker);
    show(checkpointl6);
}

void player::enterCptrue1(Object& marker) {
    disarm(marker);
    show(arrow6);
}

void player::enterCptrue2(Object& marker) {
    disarm(marker);
    show(arrow7);
}

void player::enterArow(Object& marker) {
    disarm(marker);
    show(arrow10);
    hide(arow);
}

void player::enterEnter(Object& marker) {
    disarm(marker);
    if (velorin::Animator* animator = e1.get())
        animator->setEnabled(true);
    else
        reportAuthoringError("e1 refers to no animator");
}

// ---- steps ------------------------------------------------------------------------------

void player::show(const ObjectRef& field) const {
    // A null from need() skips just this step, so one empty field does not stop the rest of the
    // row.
    if (Object* object = need(field)) object->show();
}

void player::hide(const ObjectRef& field) const {
    if (Object* object = need(field)) object->hide();
}

void player::showEntry(const std::vector<ObjectRef>& field, int index) const {
    if (Object* object = need(field, index)) object->show();
}

void player::hideEntry(const std::vector<ObjectRef>& field, int index) const {
    if (Object* object = need(field, index)) object->hide();
}

// Switches off the trigger alone. The object stays shown because its children are still needed:
// rows show them afterwards, and gateCheck measures to the first one.
void player::disarm(Object& marker) const {
    if (auto* trigger = marker.get<velorin::BoxTrigger>())
        trigger->setEnabled(false);
    else
        reportAuthoringError("rule marker " + marker.path() + " has no box trigger to switch off");
}

// Children are addressed by position, so the order in the scene matters: child 0 is the strip that
// routines hide when a rule passes or fails. Triggers on hidden objects are ignored on entry, so
// hiding a strip also disarms it.
void player::setChildShown(Object& marker, std::size_t index, bool shown) const {
    if (Object* child = marker.child(index))
        child->setShown(shown);
    else
        reportAuthoringError("rule marker " + marker.path() + " has no child " +
                             std::to_string(index));
}

void player::hideFirstChildOf(const ObjectRef& recorded) const {
    // Nothing recorded yet means the lesson has no such marker: the step is simply skipped.
    if (Object* marker = recorded.get()) setChildShown(*marker, 0, false);
}

void player::failPattern(Object& marker, std::string_view passRoutine,
                         std::string_view failRoutine) {
    // Stopped first, since a pass routine left running would later praise the rule just broken: a
    // car caught by the speed gate after 2 s would still be passed at 3 s. The fail routine takes
    // failimage down after one second.
    stopRoutine(passRoutine);
    disarm(marker);
    show(failimage);
    startRoutine(failRoutine);
}

// For steps that cannot do without the controller, hence the report. The per-frame turn check and
// the strip clearing read the shared reference themselves and stay silent when it is empty.
const LessonStage* player::lessonController() const {
    const LessonStage* controller = shared::lessonController.get();
    if (!controller) reportAuthoringError("the lesson scene has no lesson controller");
    return controller;
}

Object* player::vehicleSlot(int slot) const {
    const LessonStage* controller = lessonController();
    return controller ? controller->vehicleSlot(slot) : nullptr;
}

Object* player::drivenVehicle() const {
    const LessonStage* controller = lessonController();
    return controller ? controller->drivenVehicle() : nullptr;
}

void player::halt(Object* vehicle) const {
    // An ended lesson's car stays where it stopped, whatever the controls still ask.
    if (vehicle) haltVehicle(*this, *vehicle, velorin::VehicleController::Hold::End);
}

void player::writeCompletion(Object& marker, int haltedSlot) {
    // Set before anything else, so that a hit while the halted car is still rolling cannot start
    // `failed`.
    outcome_ = Outcome::Completed;
    if (LessonCoach* c = coach.get()) c->lessonDecided(true);
    disarm(marker);
    halt(vehicleSlot(haltedSlot));
    // Writes a fixed 1, so completing level number 12 again leaves "Level12" as it was. The coins
    // in finishPattern, by contrast, are paid for each completion.
    write(engine().store(), keys::completion(shared::levelNumber), 1);
}

void player::finishPattern(Object& marker) const {
    velorin::Store& store = engine().store();
    const int coins = read(store, keys::kCoins);
    // Compares before adding, because signed overflow is undefined. A missing balance reads as 0
    // and becomes 500; one within 500 of INT_MAX stops at INT_MAX.
    write(store, keys::kCoins,
          coins > INT_MAX - kCompletionReward ? INT_MAX : coins + kCompletionReward);
    hide(gameplybtn);
    hide(seatbeltgreen);
    // Comes last because nothing may use the marker afterwards.
    marker.destroy();
}

void player::clearStripIfSignalled(Object& marker, bool rightTurn) {
    // Signalling on the approach counts as much as signalling at the prompt.
    const LessonStage* controller = shared::lessonController.get();
    // An indicator used 7 s before the marker clears the strip; one used 12 s before does not, and
    // the driver has to signal at the prompt.
    if (controller && controller->signalledWithin(rightTurn, kSignalledApproachSeconds))
        setChildShown(marker, 0, false);
}

// Each direction has one watch, so arming a second left gate replaces the first, which is then
// neither passed nor timed any more.
void player::watchTurn(Object& marker, bool rightTurn) {
    (rightTurn ? rightTurn_ : leftTurn_) = ObjectRef(&marker);
    (rightTurn ? rightTurnArmedAt_ : leftTurnArmedAt_) = engine().clock().seconds();
}

void player::noticeSignalledTurns() {
    for (ObjectRef* turn : {&leftTurn_, &rightTurn_}) {
        Object* gate = turn->get();
        if (!gate) continue;
        // The address tells which of the two watches this is, and so which indicator and arming
        // time belong to it.
        const bool right = turn == &rightTurn_;
        // The indicator routines clear only the gates the lesson controller names; a gate of
        // any other lesson is cleared here, by the indicator used since its prompt came up.
        Object* strip = gate->child(0);
        const LessonStage* controller = shared::lessonController.get();
        // The window is the time since the prompt: armed at 100 s and checked at 103 s, it accepts
        // an indicator used in the last 3 s. Earlier signals were already weighed by
        // clearStripIfSignalled.
        if (strip && strip->shown() && controller &&
            controller->signalledWithin(right, armedFor(right ? rightTurnArmedAt_ : leftTurnArmedAt_)))
            strip->setShown(false);
        // A strip hidden by whatever route means the turn was signalled, and a gate without a
        // first child passes on its first check. The watch is then emptied, so each gate is passed
        // once.
        if (strip && strip->shown()) continue;
        *turn = {};
        coachPassed(RuleCheck{right ? RuleFamily::RightTurn : RuleFamily::LeftTurn});
    }
}

RuleCheck player::speedCheck() const {
    RuleCheck made = RuleCheck{RuleFamily::SpeedLimit};
    made.limitKmh = SpeedLimit;
    // A vehicle without a controller counts as 0 km/h, and with no vehicle the check keeps its
    // default speed.
    if (Object* vehicle = drivenVehicle())
        made.kmh = vehicleSpeedKmh(*this, *vehicle).value_or(0.0f);
    return made;
}

RuleCheck player::gateCheck() const {
    // The gate's strip clears as `speeed` passes the rule, three seconds on. It lies where a
    // car at the limit gets 3.2 s on, so that a driver who holds the limit is clear by a fifth
    // of a second and one who is 7% over is caught: the gate's limit is that distance over
    // 3.2 s.
    constexpr float kSecondsToTheStrip = 3.2f;
    RuleCheck made = speedCheck();
    const Object* gate = spdbrk.get();
    const Object* strip = gate ? gate->child(0) : nullptr;
    // Without a recorded gate, or a strip to measure to, the zone's SpeedLimit field stands as the
    // limit.
    if (!strip) return made;
    const velorin::Vec3 from = gate->worldPosition();
    const velorin::Vec3 to = strip->worldPosition();
    // Measured over the ground only, so a strip set higher or lower than its gate does not
    // lengthen the distance.
    const float metres = std::hypot(to.x - from.x, to.z - from.z);
    // Metres per second times 3.6 gives km/h: 35.6 m over 3.2 s is 11.125 m/s, or 40.05 km/h,
    // which rounds to 40.
    made.limitKmh = static_cast<int>(std::lround(metres / kSecondsToTheStrip * 3.6f));
    return made;
}

double player::armedFor(double armedAt) const { return engine().clock().seconds() - armedAt; }

// Without a coach the signs, hits and outcome work as before; only the reason lines, their sounds
// and the report are absent.
void player::coachFailed(const RuleCheck& broken) {
    if (LessonCoach* c = coach.get()) c->ruleFailed(broken);
}

void player::coachPassed(const RuleCheck& kept) {
    if (LessonCoach* c = coach.get()) c->rulePassed(kept);
}

void player::musicOff() const {
    if (const LessonStage* controller = lessonController())
        if (Object* music = controller->music()) music->hide();
}

// ---- sequences --------------------------------------------------------------------------

Routine player::hideAfter(double seconds, const ObjectRef& target) {
    // The coroutine holds `target` by reference across the wait, so callers must pass a field of
    // this object; a temporary would be gone when it resumes. The same holds for the other
    // routines below that take references.
    co_await wait(seconds);
    hide(target);
}

// Given one field twice, it shows it from second 1 to second 2. Given two, as in dontstopp, the
// first stays up and only the second is hidden.
Routine player::flash(const ObjectRef& shownAfterOne, const ObjectRef& hiddenAfterTwo) {
    co_await wait(1);
    show(shownAfterOne);
    co_await wait(1);
    hide(hiddenAfterTwo);
}

Routine player::ruleFailed(const ObjectRef& recorded) {
    // The strip goes at once, before the wait, while the fail image stays for a second.
    hideFirstChildOf(recorded);
    co_await wait(1);
    hide(failimage);
}

// The panel comes up 1 s + `hold` after the finish: 6 s for a hold of 5 and 8 s for a hold of 7.
// `camera` is copied, so the camera hidden at the end is the one that was shown.
Routine player::completion(bool swapFigures, const std::vector<ObjectRef>& cameras, int camera,
                           double hold, const ObjectRef& panel) {
    co_await wait(1);
    if (swapFigures) {
        // Both figure lists are indexed by level number, so they need an entry for each level
        // number that ends with a swap.
        hideEntry(chracter, shared::levelNumber);
        showEntry(Finalcharacter, shared::levelNumber);
    }
    showEntry(cameras, camera);
    hide(seatbelt);
    co_await wait(hold);
    hideEntry(cameras, camera);
    engine().service<velorin::AudioListener>().setVolume(1);
    show(panel);
}

// These are plain functions that hand back hideAfter's routine, which gives each timed hide a name
// the rows can start. notsign serves failed left turns, right turns and crossings alike.
Routine player::turnLeft() { return hideAfter(1, turnimg); }
Routine player::turnright() { return hideAfter(1, turnimg1); }
Routine player::Uturnstop() { return hideAfter(1, usign); }
Routine player::UturnU1() { return hideAfter(1, usign2); }
Routine player::UturnU() { return hideAfter(2, Bruturnimg); }
Routine player::crossing() { return hideAfter(1, constructionimg); }
Routine player::notsign() { return hideAfter(1, failimage); }
Routine player::doublelinefail() { return hideAfter(1, failimage); }

Routine player::dontstop() {
    co_await wait(1);
    hide(imgspd);
    // Both stay up when this routine ends; dontstopr takes them down after the "goodend" marker.
    show(dp);
    show(dp2);
}

Routine player::dontstopr() {
    co_await wait(1);
    hide(dp);
    hide(dp2);
}

// The same field twice, so the image appears after one second and goes after two.
Routine player::SafeArea() { return flash(ruleimage, ruleimage); }
Routine player::deLine() { return flash(ruleimage, ruleimage); }
Routine player::doubleLine() { return flash(Dimg, Dimg); }
Routine player::dontstopp() { return flash(dp1, dontimg); }

Routine player::fail() { return ruleFailed(spdbrk); }
Routine player::failplp() { return ruleFailed(stpplp); }
Routine player::failcube1() { return ruleFailed(Null1); }

Routine player::signalfail() {
    // One fail marker serves both signals, so both armed lights are cleared.
    hideFirstChildOf(lightcube);
    hideFirstChildOf(lightcube1);
    co_await wait(1);
    hide(failimage);
}

Routine player::stopcube() {
    co_await wait(1);
    hide(stopimage);
    // With the first second this makes 3 s the earliest pass, even for a car that stood still
    // after 2 s.
    co_await wait(2);
    // Rolling slowly across the line is not stopping: the strip stays armed until the car
    // has stood at the line.
    while (!stopLine_.stood()) co_await wait(0);
    // Ends the sampling once the stop is proven, so driving on afterwards no longer counts.
    stopLine_.disarm();
    if (Object* marker = Null1.get()) {
        setChildShown(*marker, 0, false);
        setChildShown(*marker, 1, false);
    }
    coachPassed(RuleCheck{RuleFamily::StopLine});
    co_await wait(2);
    show(ruleimage);
    co_await wait(1);
    hide(ruleimage);
    hide(stopcub);
}

Routine player::stoppll() {
    co_await wait(0.5);
    hide(stopimage);
    co_await wait(0.5);
    show(crossplp);
    co_await wait(1);
    hide(crossplp);
    // The long wait is the heart of the rule. The praise image shows from 15 s to 16 s, and the
    // strip clears with the coach's pass at 16.5 s.
    co_await wait(13);
    show(ruleimage);
    co_await wait(1);
    hide(ruleimage);
    co_await wait(0.5);
    hideFirstChildOf(stpplp);
    coachPassed(RuleCheck{RuleFamily::PedestrianStop});
    co_await wait(8);
    hide(cross);
}

Routine player::waiting() {
    show(crossroad);
    co_await wait(1);
    hide(crossplp);
    // Brings the wait to 6 s, when the strip clears and the crossing passes. The rest is display:
    // the praise image comes at 12 s, the crossroad sign goes at 24 s and the routine ends at 25
    // s.
    co_await wait(5);
    hideFirstChildOf(Null5);
    coachPassed(RuleCheck{RuleFamily::Crossing});
    co_await wait(6);
    show(ruleimage);
    co_await wait(12);
    hide(crossroad);
    co_await wait(1);
    hide(ruleimage);
}

Routine player::speeed() {
    co_await wait(1);
    hide(spedimg);
    co_await wait(2);
    show(ruleimage);
    hideFirstChildOf(spdbrk);
    // Uses gateCheck, as the failure does, so that pass and fail report the same limit. The strip
    // is already hidden, but its position can still be read.
    coachPassed(gateCheck());
    co_await wait(1);
    hide(ruleimage);
}

Routine player::NUturnU() {
    show(uturnimg);
    co_await wait(1);
    hide(uturnimg);
    // Nine seconds in all to reach a "Uturn" marker before the turn counts as missed.
    co_await wait(8);
    hideFirstChildOf(Null2);
    // A "Uturn" marker stops this routine: reaching its end, the driver did not turn round.
    coachFailed(RuleCheck{RuleFamily::UTurn});
}

Routine player::trafficsignal() {
    co_await wait(1);
    hide(imgsignal);
    // Red lasts 6 s, and the rule passes as it ends. Yellow then runs to 9 s, green follows, the
    // praise image comes at 10 s and the sign goes at 13 s.
    co_await wait(5);
    hide(redeffect);
    hideFirstChildOf(lightcube);
    coachPassed(RuleCheck{RuleFamily::Signal});
    show(yelloweffect);
    show(imgsignal2);
    co_await wait(1);
    hide(imgsignal2);
    co_await wait(2);
    hide(yelloweffect);
    show(greeneffect);
    co_await wait(1);
    show(ruleimage3);
    co_await wait(3);
    hide(traffic22);
    co_await wait(1);
    hide(ruleimage3);
}

// Keeps the first signal's timing up to green at 9 s, then shows a different image from 11 s to 12
// s and hides the shared sign at 14 s.
Routine player::trafficsignal1() {
    co_await wait(1);
    hide(imgsignal);
    co_await wait(5);
    hide(redeffect1);
    hideFirstChildOf(lightcube1);
    coachPassed(RuleCheck{RuleFamily::Signal});
    show(yelloweffect1);
    show(imgsignal2);
    co_await wait(1);
    hide(imgsignal2);
    co_await wait(2);
    hide(yelloweffect1);
    show(greeneffect1);
    co_await wait(2);
    show(ruleimage);
    co_await wait(1);
    hide(ruleimage);
    co_await wait(2);
    hide(traffic22);
}

// Each camera index matches the vehicle slot that the row has just halted, so a slot changed in
// one place must change in the other.
Routine player::end() { return completion(true, endcam, kModeOneSlot, 5, completapnl); }
Routine player::end1() { return completion(true, endcam, selectedVehicle(), 5, completepnl2); }
Routine player::end2() { return completion(false, endcam3, kModeThreeSlot, 7, completapn3); }
Routine player::mode4() { return completion(false, endcam, kModeFourSlot, 5, completapn4); }

Routine player::failed() {
    // The car can still be driven during this half second, since halting comes only below.
    co_await wait(0.5);
    show(Failpanel);
    if (LessonCoach* c = coach.get()) c->lessonDecided(false);
    // Hits can end a lesson in any mode, so the controller is asked for the driven car instead of
    // a fixed slot being named.
    halt(drivenVehicle());
    musicOff();
}
