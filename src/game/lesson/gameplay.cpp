/*
 * Sets up the lesson chosen by `shared::levelNumber` and runs it until the scene changes.
 * `onStart` picks one of four set-ups by mode; mode 1 also holds the car and starts a timed
 * introduction, which ends in `beginDriving`, while the other modes are ready to drive at once.
 * Level number, selected vehicle, control-scheme step and menu flag live in shared state, so they
 * outlast a scene load, and `moveOn` and `restart` rely on that. The driven vehicle is looked up
 * afresh on each use, and its halts are kept apart by `Hold` reason, so that lifting one leaves
 * the others standing.
 */
#include "game/lesson/gameplay.h"

#include <algorithm>
#include <string>

#include "game/progress/level_number.h"
#include "game/progress/scene_fields.h"
#include "game/progress/scene_names.h"
#include "game/progress/store_keys.h"
#include "game/progress/vehicle_parts.h"
#include "platform/adverts/adverts.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/control_scheme.h"
#include "platform/vehicle/vehicle_controller.h"

using velorin::FieldKind;
using velorin::Object;
using velorin::ObjectRef;
using velorin::Routine;
using velorin::wait;
using Hold = velorin::VehicleController::Hold;

namespace {

// Mode 1 and mode 3 index their cameras by level number, so 0 to 29 must exist.
constexpr std::size_t kLevelCameras = 30;
// Groups 0 to 11 are all used: the mode 1 introductions show 0 to 11 between them, and mode 2
// shows group 10 as well.
constexpr std::size_t kTrafficGroups = 12;
// Mode 1 drives slot 1, mode 3 slot 3 and mode 4 slot 2; mode 2 takes the slot the player
// selected, so that number must lie in 0 to 3.
constexpr std::size_t kVehicleSlots = 4;
constexpr std::size_t kHeadlights = 4;
constexpr float kChaseHeight = 2.5f;
constexpr float kChaseDistance = 8.0f;

// What differs between the set-ups of mode 1. `routine` must be spelled exactly as it is
// registered in `describe`, because the introduction is started by that name.
struct FirstModeRow {
    const char* routine;
    velorin::ObjectRef gameplay::*hiddenCheckpoint;  // null: none hidden at set-up
    // Whether the checkpoint is hidden before `building` is shown (true) or after it (false).
    bool checkpointBeforeBuilding;
};

// One row per lesson of mode 1, by level number.
const FirstModeRow& firstModeRow(int n) {
    // The position in the table is the level number, so the order of the rows matters: level 3
    // gets "cam9". A list shorter than `kLevelsPerMode` would still compile and leave the last
    // rows with a null routine name.
    static const FirstModeRow rows[kLevelsPerMode] = {
        {"cam6", &gameplay::checkpoint1, true},   {"cam7", &gameplay::checkpoint2, true},
        {"cam8", nullptr, true},                  {"cam9", &gameplay::checkpoint3, true},
        {"cam10", &gameplay::checkpoint4, true},  {"camDM6", &gameplay::checkpoint6, false},
        {"camDM7", &gameplay::checkpoint7, false}, {"camDM8", &gameplay::checkpoint8, false},
        {"camDM9", &gameplay::checkpoint9, false}, {"cam1", nullptr, true},
    };
    // There is no range check here; `n` is within the table because `onStart` comes this way only
    // for levels of mode 1.
    return rows[n];
}

}  // namespace

// Ties names to members for the engine. Routine names are used again as plain strings in
// `firstModeRow`, `seatred`, `seatgreen`, `indicator`, `indicatorright` and `tick`, so renaming
// one here means renaming it there too; the compiler will not notice a mismatch.
const velorin::ClassInfo& gameplay::describe() {
    using G = gameplay;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<G>("gameplay")
            .field<&G::startbtn>("startbtn", FieldKind::Object)
            .field<&G::bgmusic>("bgmusic", FieldKind::Object, 0, true)
            .field<&G::pausepnl>("pausepnl", FieldKind::Object, 0, true)
            .field<&G::seatbeltred>("seatbeltred", FieldKind::Object, 0, true)
            .field<&G::seatbeltgreen>("seatbeltgreen", FieldKind::Object, 0, true)
            .field<&G::objectpanl>("objectpanl", FieldKind::Object, 0, true)
            .field<&G::start1>("start1", FieldKind::Object, 0, true)
            .field<&G::start2>("start2", FieldKind::Object, 0, true)
            .field<&G::Ruleimage>("Ruleimage", FieldKind::Object, 0, true)
            .field<&G::Null>("Null", FieldKind::Object, 0, true)
            .field<&G::indatcor>("indatcor", FieldKind::Object, 0, true)
            .field<&G::Null4>("Null4", FieldKind::Object, 0, true)
            .field<&G::turnimg>("turnimg", FieldKind::Object, 0, true)
            .field<&G::image>("image", FieldKind::Object, 0, true)
            .field<&G::carmeter>("carmeter", FieldKind::Object, 0, true)
            .field<&G::notificationplp>("notificationplp", FieldKind::Object, 0, true)
            .field<&G::Waypoints>("Waypoints", FieldKind::Object, 0, true)
            .field<&G::Waypoints1>("Waypoints1", FieldKind::Object, 0, true)
            .field<&G::usign>("usign", FieldKind::Object, 0, true)
            .field<&G::crossplp>("crossplp", FieldKind::Object, 0, true)
            .field<&G::Null5>("Null5", FieldKind::Object)
            .field<&G::checkpoint1>("checkpoint1", FieldKind::Object, 0, true)
            .field<&G::checkpoint2>("checkpoint2", FieldKind::Object, 0, true)
            .field<&G::checkpoint3>("checkpoint3", FieldKind::Object, 0, true)
            .field<&G::checkpoint4>("checkpoint4", FieldKind::Object, 0, true)
            .field<&G::checkpoint7>("checkpoint7", FieldKind::Object, 0, true)
            .field<&G::Null7>("Null7", FieldKind::Object, 0, true)
            .field<&G::building>("building", FieldKind::Object, 0, true)
            .field<&G::remaining>("remaining", FieldKind::Object, 0, true)
            .field<&G::boundry>("boundry", FieldKind::Object, 0, true)
            .field<&G::right>("right", FieldKind::Object, 0, true)
            .field<&G::indatcorright>("indatcorright", FieldKind::Object, 0, true)
            .field<&G::Null8>("Null8", FieldKind::Object, 0, true)
            .field<&G::right1>("right1", FieldKind::Object, 0, true)
            .field<&G::spedimg>("spedimg", FieldKind::Object, 0, true)
            .field<&G::checkpoint6>("checkpoint6", FieldKind::Object, 0, true)
            .field<&G::checkpoint8>("checkpoint8", FieldKind::Object, 0, true)
            .field<&G::checkpoint9>("checkpoint9", FieldKind::Object, 0, true)
            .field<&G::redeffect>("redeffect", FieldKind::Object, 0, true)
            .field<&G::yelloweffect>("yelloweffect", FieldKind::Object, 0, true)
            .field<&G::greeneffect>("greeneffect", FieldKind::Object, 0, true)
            .field<&G::imgsignal>("imgsignal", FieldKind::Object, 0, true)
            .field<&G::imgsignal2>("imgsignal2", FieldKind::Object, 0, true)
            .field<&G::ruleimage>("ruleimage", FieldKind::Object)
            .field<&G::imgspd>("imgspd", FieldKind::Object, 0, true)
            .field<&G::dontimg>("dontimg", FieldKind::Object, 0, true)
            .field<&G::right2>("right2", FieldKind::Object, 0, true)
            .field<&G::turnimg1>("turnimg1", FieldKind::Object, 0, true)
            .field<&G::Layer>("Layer", FieldKind::Object, 0, true)
            .field<&G::Layer1>("Layer1", FieldKind::Object, 0, true)
            .field<&G::boundry1>("boundry1", FieldKind::Object, 0, true)
            .field<&G::vhpcam>("vhpcam", FieldKind::Object, 0, true)
            .field<&G::Null6>("Null6", FieldKind::Object, 0, true)
            .field<&G::centerbuilding>("centerbuilding", FieldKind::Object, 0, true)
            .field<&G::parkingarea>("parkingarea", FieldKind::Object, 0, true)
            .field<&G::Planeground>("Planeground", FieldKind::Object, 0, true)
            .field<&G::startposin>("startposin", FieldKind::ObjectList, kLevelCount)
            .field<&G::levels>("levels", FieldKind::ObjectList, kLevelCount)
            .field<&G::levlcam>("levlcam", FieldKind::ObjectList, kLevelCameras)
            .field<&G::trafic>("trafic", FieldKind::ObjectList, kTrafficGroups)
            .field<&G::car>("car", FieldKind::ObjectList, kVehicleSlots)
            .field<&G::lights>("lights", FieldKind::ObjectList, kHeadlights)
            .field<&G::coins>("coins", FieldKind::Component, 0, true, "label")
            .field<&G::levelno>("levelno", FieldKind::Component, 0, true, "label")
            .field<&G::levltext1>("levltext1", FieldKind::Component, 0, true, "label")
            .field<&G::levltext>("levltext", FieldKind::Component, 0, true, "label")
            .field<&G::reward>("reward", FieldKind::Component, 0, true, "label")
            .field<&G::coin>("coin", FieldKind::Component, 0, true, "label")
            .field<&G::levelText>("levelText", FieldKind::Component, 0, false, "label")
            .field<&G::coinews>("coinews", FieldKind::Component, 0, true, "label")
            .field<&G::levlmsg1>("levlmsg1", FieldKind::StringList, kLevelCount)
            .field<&G::levlmsg>("levlmsg", FieldKind::StringList, kLevelCount)
            .operation<&G::pause>("pause")
            .operation<&G::resume>("resume")
            .operation<&G::restart>("restart")
            .operation<&G::home>("home")
            .operation<&G::ok>("ok")
            .operation<&G::next>("next")
            .operation<&G::nextt>("nextt")
            .operation<&G::nexttmode>("nexttmode")
            .operation<&G::nexttmode4>("nexttmode4")
            .operation<&G::changecontrol>("changecontrol")
            .operation<&G::Steerng>("Steerng")
            .operation<&G::btns>("btns")
            .operation<&G::tilt>("tilt")
            .operation<&G::seatred>("seatred")
            .operation<&G::seatgreen>("seatgreen")
            .operation<&G::indicator>("indicator")
            .operation<&G::indicatorright>("indicatorright")
            .operation<&G::hedlighton>("hedlighton")
            .operation<&G::hedlightoff>("hedlightoff")
            .routine<&G::cam6>("cam6")
            .routine<&G::cam7>("cam7")
            .routine<&G::cam8>("cam8")
            .routine<&G::cam9>("cam9")
            .routine<&G::cam10>("cam10")
            .routine<&G::camDM6>("camDM6")
            .routine<&G::camDM7>("camDM7")
            .routine<&G::camDM8>("camDM8")
            .routine<&G::camDM9>("camDM9")
            .routine<&G::cam1>("cam1")
            .routine<&G::sign>("sign")
            .routine<&G::signright>("signright")
            .routine<&G::redseatbelt>("redseatbelt")
            .routine<&G::greenseatbelt>("greenseatbelt")
            .component<&G::indicatorTick>("indicatorTick")
            .routine<&G::ticking>("ticking")
            .build();
    return info;
}

// ---- set-up and labels ------------------------------------------------------------------

void gameplay::onStart() {
    velorin::Engine& e = engine();
    const int n = shared::levelNumber;
    e.setTimeScale(1);
    // Clears the flag `moveOn` raises after a mode's last lesson, so leaving through `home` does
    // not open the menu on its mode panel.
    homecal = false;
    setShown(*this, levels, n, true);
    // Published before the mode's set-up runs, since `releaseDrag` and code outside the class find
    // the lesson through `GM`.
    GM = this;
    // These three labels get the balance once, at the start; `coins` is rewritten in `onFrame`.
    writeCoins(reward, "reward");
    writeCoins(coin, "coin");
    writeCoins(coinews, "coinews");
    switch (levelMode(n)) {
        case 1: setUpFirstMode(n); break;
        case 2: setUpSecondMode(); break;
        case 3: setUpThirdMode(); break;
        case 4: setUpFourthMode(); break;
        default:
            // The menu never produces such a number; the rest of the set-up still runs so the
            // HUD works and the error is plain to see.
            reportAuthoringError("the level number " + std::to_string(n) +
                                 " is outside 0 to 39; no lesson is set up");
    }
    velorin::Adverts& adverts = e.service<velorin::Adverts>();
    adverts.hideBottomLeftBanners();
    adverts.showTopRightBanner();
    adverts.hideTopLeftBanner();
}

// For level 5 this places slot 1 at marker 5, shows camera 5 and the building, hides
// `checkpoint6`, holds the car and starts "camDM6". Eleven seconds later that routine hides the
// camera, frees the car and brings the checkpoint back.
void gameplay::setUpFirstMode(int n) {
    const FirstModeRow& row = firstModeRow(n);
    placeSlot(1, n);
    setShown(*this, levlcam, n, true);
    setChaseCamera();
    // Level 3 runs `cam9`, which hides this panel again 16.5 s into the introduction.
    if (n == 3) setShown(*this, crossplp, true);
    // Levels 0, 1, 3 and 4 hide their checkpoint here and levels 5 to 8 below, once the building
    // is shown; levels 2 and 9 have none to hide.
    if (row.hiddenCheckpoint && row.checkpointBeforeBuilding)
        setShown(*this, this->*row.hiddenCheckpoint, false);
    setShown(*this, building, true);
    if (row.hiddenCheckpoint && !row.checkpointBeforeBuilding)
        setShown(*this, this->*row.hiddenCheckpoint, false);
    // The car waits under the level camera until the introduction begins driving.
    holdForStart(true);
    // Started last, because the routine ends by lifting the hold set just above and by showing the
    // checkpoint hidden before it.
    startRoutine(row.routine);
}

// No introduction runs in this mode, so the car is not held, and the texts and traffic appear
// straight away instead of through `beginDriving`.
void gameplay::setUpSecondMode() {
    placeSlot(shared::selectedVehicle, shared::levelNumber);
    setChaseCamera();
    setShown(*this, building, false);
    setShown(*this, boundry, false);
    setShown(*this, boundry1, true);
    setShown(*this, objectpanl, true);
    setShown(*this, trafic, 10, true);
    writeLevelTexts();
}

// The level camera shown here stays on after set-up, as hiding it is a step of the mode 1
// introductions. This mode is why `levlcam` needs entries beyond mode 1's levels.
void gameplay::setUpThirdMode() {
    setShown(*this, Planeground, true);
    placeSlot(3, shared::levelNumber);
    setShown(*this, levlcam, shared::levelNumber, true);
    setShown(*this, carmeter, false);
    setShown(*this, building, false);
    setShown(*this, boundry, true);
    setShown(*this, boundry1, false);
    setShown(*this, remaining, true);
    setShown(*this, objectpanl, true);
    writeLevelTexts();
}

// Neither a level camera nor the chase view is set here; the cameras stay as the scene has them.
void gameplay::setUpFourthMode() {
    placeSlot(2, shared::levelNumber);
    setShown(*this, centerbuilding, false);
    setShown(*this, parkingarea, true);
    setShown(*this, objectpanl, true);
    writeLevelTexts();
}

void gameplay::onFrame() {
    // `i` refers to shared state, so this also publishes the lesson number to other code, not just
    // to the label below.
    i = lessonNumber(shared::levelNumber);
    setText(*this, levelno, "levelno", std::to_string(i));
    writeCoins(coins, "coins");
}

// The slot picks the vehicle and `n` picks the start marker. If the marker is missing, the vehicle
// is still shown and stays where the scene put it.
void gameplay::placeSlot(int slot, int n) {
    Object* vehicle = need(car, slot);
    if (!vehicle) return;
    vehicle->show();
    if (Object* marker = need(startposin, n)) {
        vehicle->setWorldPosition(marker->worldPosition());
        vehicle->setWorldRotation(marker->worldRotation());
    }
}

// Used by `cam6` and `cam7` to start the drive from another place than the level's marker. Slot 1
// is fixed because `setUpFirstMode` places that slot; without both vehicle and marker nothing
// moves.
void gameplay::moveSlotOneTo(const ObjectRef& marker) {
    Object* vehicle = need(car, 1);
    Object* place = need(marker);
    if (!vehicle || !place) return;
    vehicle->setWorldPosition(place->worldPosition());
    vehicle->setWorldRotation(place->worldRotation());
}

// A missing holder or camera component leaves the view as it was, and the rest of the set-up goes
// on.
void gameplay::setChaseCamera() {
    Object* holder = need(vhpcam);
    if (!holder) return;
    if (auto* camera = holder->get<velorin::ChaseCamera>())
        camera->setView(kChaseHeight, kChaseDistance);
    else
        reportAuthoringError("vhpcam (" + holder->path() + ") has no chasecamera");
}

// Modes 2 to 4 call this during set-up; mode 1 reaches it through `beginDriving`, so its texts are
// written when the introduction ends.
void gameplay::writeLevelTexts() {
    const int n = shared::levelNumber;
    setText(*this, levltext1, "levltext1", levelMessage(levlmsg1, "levlmsg1", n));
    setText(*this, levltext, "levltext", levelMessage(levlmsg, "levlmsg", n));
}

// The returned view points into the list's own string, so use it before the list changes. With 40
// entries, `n` = 39 gives the last one, while 40 or -1 is reported and gives an empty view.
std::string_view gameplay::levelMessage(const std::vector<std::string>& list,
                                        std::string_view name, int n) {
    if (n >= 0 && static_cast<std::size_t>(n) < list.size())
        return list[static_cast<std::size_t>(n)];
    reportAuthoringError(std::string(name) + " has no entry " + std::to_string(n) +
                         " (it has " + std::to_string(list.size()) + "); written as empty text");
    return {};
}

// Reads the balance from the store on each call and keeps no copy, so a label is as fresh as its
// last write.
void gameplay::writeCoins(const velorin::ComponentRef<velorin::Label>& label,
                          std::string_view name) {
    setText(*this, label, name, std::to_string(read(engine().store(), keys::kCoins)));
}

// Hides child 0 only; the marker itself and its other children keep their state.
void gameplay::hideFirstChild(const ObjectRef& marker) {
    Object* holder = need(marker);
    if (!holder) return;
    if (Object* first = holder->child(0))
        first->hide();
    else
        reportAuthoringError("the turn marker " + holder->path() + " has no child to hide");
}

// ---- commands ---------------------------------------------------------------------------

void gameplay::pause() {
    setShown(*this, pausepnl, true);
    if (Object* vehicle = drivenVehicle()) {
        // A second pause must not forget the volume the player had before the first.
        const auto* controller = vehicle->get<velorin::VehicleController>();
        if (controller && !volumeBeforePause_) volumeBeforePause_ = controller->maxEngineVolume();
        // Comes after the volume is saved, so the saved value is the one from before the halt. The
        // `Pause` reason is what `resume` lifts and what `releaseDrag` checks.
        haltVehicle(*this, *vehicle, Hold::Pause);
    }
    // Outside the vehicle check, so the game goes silent even when no driven vehicle is found.
    engine().service<velorin::AudioListener>().setVolume(0);
}

void gameplay::resume() {
    velorin::Engine& e = engine();
    e.setTimeScale(1);
    e.service<velorin::AudioListener>().setVolume(1);
    velorin::VehicleController* controller = drivenController();
    // Lifts the pause alone. A car paused during its introduction is still under `Hold::Start` and
    // waits for `beginDriving`.
    if (controller) controller->setHeld(Hold::Pause, false);
    // A lesson that ended under the pause panel keeps its car halted.
    if (!controller || !controller->heldBy(Hold::End)) setDrivenDrag(0);
    // A silent engine after resume would read as a broken car, so the sound comes back too.
    if (volumeBeforePause_ && controller) controller->setMaxEngineVolume(*volumeBeforePause_);
    // Emptied so that the next pause saves a fresh value; `pause` writes it only when it is empty.
    volumeBeforePause_.reset();
    setShown(*this, pausepnl, false);
    velorin::Adverts& adverts = e.service<velorin::Adverts>();
    adverts.hideBottomLeftBanners();
    adverts.hideTopLeftBanner();
}

// The level number is left alone, so the same lesson is set up again. The volume must be restored
// here, because `pause` may have silenced the listener and this path skips `resume`.
void gameplay::restart() {
    velorin::Engine& e = engine();
    e.loadScene(kLessonScene);
    e.service<velorin::AudioListener>().setVolume(1);
    e.service<velorin::Adverts>().hideBottomLeftBanners();
}

void gameplay::home() {
    velorin::Engine& e = engine();
    e.service<velorin::AudioListener>().setVolume(1);
    e.loadScene(kMenuScene);
    e.service<velorin::Adverts>().hideBottomLeftBanners();
}

void gameplay::ok() {
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.hideBottomLeftBanners();
    adverts.hideTopLeftBanner();
}

// Four commands share one step and differ only in the level at which their mode ends.
void gameplay::next() { moveOn(lastLevelOfMode(1)); }
void gameplay::nextt() { moveOn(lastLevelOfMode(2)); }
void gameplay::nexttmode() { moveOn(lastLevelOfMode(3)); }
void gameplay::nexttmode4() { moveOn(lastLevelOfMode(4)); }

// Goes to the next lesson, or to the menu once the level number has reached `bound`. With a bound
// of 9, level 4 becomes 5 and the lesson scene reloads; level 9 stays 9 and the menu opens.
void gameplay::moveOn(int bound) {
    velorin::Engine& e = engine();
    velorin::AudioListener& listener = e.service<velorin::AudioListener>();
    velorin::Adverts& adverts = e.service<velorin::Adverts>();
    listener.setVolume(1);
    if (shared::levelNumber < bound) {
        // Raised before the load, because the new scene's `onStart` reads it. From here on
        // `levelRoot` and `drivenVehicle` answer for the new level.
        ++shared::levelNumber;
        e.loadScene(kLessonScene);
        adverts.hideBottomLeftBanners();
        adverts.hideTopLeftBanner();
        return;
    }
    // Set before the menu loads, so that the menu finds it and opens on its mode panel.
    homecal = true;
    e.loadScene(kMenuScene);
    adverts.hideBottomLeftBanners();
    listener.setVolume(1);
}

// `Count` is the step to take next, not the scheme in use: 0 chooses buttons, 1 tilt, and 2 or any
// other value the wheel, after which the cycle starts again at 0.
void gameplay::changecontrol() {
    if (Count == 0) {
        chooseScheme(*this, velorin::Scheme::Buttons);
        Count = 1;
    } else if (Count == 1) {
        chooseScheme(*this, velorin::Scheme::Tilt);
        Count = 2;
    } else {
        Count = 0;
        chooseScheme(*this, velorin::Scheme::Wheel);
    }
}


// Shows the picture at once; the routine takes it away after one second. `seatgreen` works the
// same way.
void gameplay::seatred() {
    setShown(*this, seatbeltred, true);
    startRoutine("redseatbelt");
}

void gameplay::seatgreen() {
    setShown(*this, seatbeltgreen, true);
    startRoutine("greenseatbelt");
}

void gameplay::indicator() {
    startRoutine("sign");
    // `signalledWithin` measures from this moment, and a new press overwrites the old one.
    leftSignalledAt_ = engine().clock().seconds();
    releaseDrag();
    // Four seconds, the sum of the two waits in `sign`; change them together or the ticking and
    // the notice end apart.
    tick(4);
}

void gameplay::indicatorright() {
    startRoutine("signright");
    rightSignalledAt_ = engine().clock().seconds();
    releaseDrag();
    // Three seconds, matching the waits of 1 and 2 in `signright`.
    tick(3);
}

void gameplay::tick(double seconds) {
    // A lesson scene without a tick just signals in silence.
    if (!indicatorTick) return;
    // Must be set before the routine starts, since `ticking` works out its end from it once.
    // Stopping the old run first keeps two presses from ticking over each other.
    tickSeconds_ = seconds;
    stopRoutine("ticking");
    startRoutine("ticking");
}

Routine gameplay::ticking() {
    // A tick, then the next one a blink later, as a real indicator relay clicks.
    // Times count from the press, so that late frames do not add up over the ticks.
    constexpr double kTickSeconds = 0.4;
    const double start = engine().clock().seconds();
    const double end = start + tickSeconds_;
    // Four seconds give ten ticks, at 0, 0.4 and so on to 3.6; three seconds give eight, the last
    // at 2.8. The tiny margin keeps a rounding error from adding a tick right at the end.
    for (int k = 1; start + (k - 1) * kTickSeconds < end - 1e-9; ++k) {
        // Fetched anew for each tick, as the source may have gone during the wait; the loop then
        // runs on in silence.
        if (velorin::AudioSource* source = indicatorTick.get()) source->play();
        // Waits for the planned time rather than a fixed 0.4 s: woken at 0.45, it waits 0.35 to
        // reach 0.8. The last wait is cut at the end, so after the tick at 2.8 it lasts 0.2 of a
        // three-second run.
        co_await wait(std::min(start + k * kTickSeconds, end) - engine().clock().seconds());
    }
}

// False if that side was never signalled in this lesson. The limit counts as within: for 5
// seconds, a press at 12.0 still holds at 17.0 but not at 17.1. Asking does not use the press up.
bool gameplay::signalledWithin(bool rightTurn, double seconds) const {
    const std::optional<double>& at = rightTurn ? rightSignalledAt_ : leftSignalledAt_;
    return at && engine().clock().seconds() - *at <= seconds;
}

void gameplay::releaseDrag() {
    // The indicators free the car's drag, but never that of a paused or ended lesson's car:
    // a signal must not undo a halt.
    auto* controller = dynamic_cast<gameplay*>(GM.get());
    if (!controller) {
        reportAuthoringError("no lesson controller is published to reach the driven vehicle");
        return;
    }
    // `Hold::Start` is not tested: a signal during the introduction sets the drag to 0 but leaves
    // that hold in place. With no controller found, the drag is still released.
    if (const velorin::VehicleController* driven = controller->drivenController();
        driven && (driven->heldBy(Hold::Pause) || driven->heldBy(Hold::End)))
        return;
    controller->setDrivenDrag(0);
}

// Hides entries 0 to 3 of `lights`; `hedlightoff` shows the same four.
void gameplay::hedlighton() {
    for (int light = 0; light < static_cast<int>(kHeadlights); ++light)
        setShown(*this, lights, light, false);
}

void gameplay::hedlightoff() {
    for (int light = 0; light < static_cast<int>(kHeadlights); ++light)
        setShown(*this, lights, light, true);
}

Object* gameplay::vehicleSlot(int slot) const { return need(car, slot); }

Object* gameplay::music() const { return need(bgmusic); }

Object* gameplay::levelRoot() const { return need(levels, shared::levelNumber); }

// Worked out from the shared level and selection on each call, so it can change while the scene is
// up and should not be stored. May be null.
Object* gameplay::drivenVehicle() const {
    return need(car, drivenSlot(shared::levelNumber, shared::selectedVehicle));
}

// Null when the vehicle or its controller is missing, so callers must check.
velorin::VehicleController* gameplay::drivenController() const {
    Object* vehicle = drivenVehicle();
    if (!vehicle) return nullptr;
    if (auto* controller = vehicle->get<velorin::VehicleController>()) return controller;
    reportAuthoringError("the driven vehicle " + vehicle->path() + " has no vehicle controller");
    return nullptr;
}

void gameplay::setDrivenDrag(float drag) {
    Object* vehicle = drivenVehicle();
    if (!vehicle) return;
    if (auto* body = vehicle->get<velorin::RigidBody>())
        body->setDrag(drag);
    else
        reportAuthoringError("the driven vehicle " + vehicle->path() + " has no rigidbody");
}

// Set by `setUpFirstMode` and lifted by `beginDriving`; a pause in force at that moment keeps its
// own hold.
void gameplay::holdForStart(bool held) {
    if (velorin::VehicleController* controller = drivenController())
        controller->setHeld(Hold::Start, held);
}

// ---- introductions ----------------------------------------------------------------------

void gameplay::hideLevelCamera() { setShown(*this, levlcam, shared::levelNumber, false); }

// The common end of the ten introductions: frees the car, then shows the lesson's objects, its
// traffic groups and its texts. It must stay a plain function, since the braced lists passed in
// live only until the call returns.
void gameplay::beginDriving(std::initializer_list<Member> shown,
                            std::initializer_list<int> traffic) {
    holdForStart(false);
    for (Member member : shown) setShown(*this, this->*member, true);
    for (int group : traffic) setShown(*this, trafic, group, true);
    writeLevelTexts();
}

// The car is moved to `start1` after 7 s, while still held, so the drive begins there and not at
// the level's marker.
Routine gameplay::cam6() {
    co_await wait(7);
    moveSlotOneTo(start1);
    hideLevelCamera();
    beginDriving({&gameplay::checkpoint1, &gameplay::objectpanl}, {0});
}

// `image` and `Layer` show from 2 to 4 s, `turnimg1` from 8 to 9 and `Layer1` from 8 to 11;
// driving begins at 13 s from `start2`.
Routine gameplay::cam7() {
    co_await wait(2);
    setShown(*this, image, true);
    setShown(*this, Layer, true);
    co_await wait(2);
    setShown(*this, image, false);
    setShown(*this, Layer, false);
    co_await wait(4);
    setShown(*this, turnimg1, true);
    setShown(*this, Layer1, true);
    co_await wait(1);
    setShown(*this, turnimg1, false);
    co_await wait(2);
    setShown(*this, Layer1, false);
    co_await wait(2);
    hideLevelCamera();
    moveSlotOneTo(start2);
    setShown(*this, Waypoints1, false);
    beginDriving({&gameplay::objectpanl, &gameplay::checkpoint2}, {1});
}

Routine gameplay::cam8() {
    // Shown for the length of the introduction and beyond, as this routine does not hide it;
    // `checkpoint3` joins it when driving begins at 13 s.
    setShown(*this, checkpoint2, true);
    co_await wait(3);
    setShown(*this, usign, true);
    co_await wait(2);
    setShown(*this, usign, false);
    co_await wait(8);
    hideLevelCamera();
    setShown(*this, Waypoints, false);
    beginDriving({&gameplay::objectpanl, &gameplay::checkpoint3}, {2});
}

// The notice shows from 5 to 6.5 s, `crossplp` goes at 16.5 s, and driving begins at 19.5 s.
Routine gameplay::cam9() {
    co_await wait(5);
    setShown(*this, notificationplp, true);
    co_await wait(1.5);
    setShown(*this, notificationplp, false);
    co_await wait(10);
    setShown(*this, crossplp, false);
    co_await wait(3);
    hideLevelCamera();
    beginDriving({&gameplay::objectpanl, &gameplay::checkpoint3}, {3});
}

Routine gameplay::cam10() {
    co_await wait(10);
    hideLevelCamera();
    beginDriving({&gameplay::objectpanl, &gameplay::checkpoint4}, {4});
}

// `spedimg` shows from 3 to 4 s and driving begins at 11 s, with two traffic groups.
Routine gameplay::camDM6() {
    co_await wait(3);
    setShown(*this, spedimg, true);
    co_await wait(1);
    setShown(*this, spedimg, false);
    co_await wait(7);
    hideLevelCamera();
    beginDriving({&gameplay::checkpoint6, &gameplay::objectpanl}, {5, 11});
}

// A signal sequence: red from 3 to 4 s, yellow from 5 to 6, then green, which this routine leaves
// on. Driving begins at 9 s.
Routine gameplay::camDM7() {
    co_await wait(1);
    setShown(*this, imgsignal, true);
    co_await wait(1);
    setShown(*this, imgsignal, false);
    co_await wait(1);
    setShown(*this, redeffect, true);
    co_await wait(1);
    setShown(*this, redeffect, false);
    co_await wait(1);
    setShown(*this, imgsignal2, true);
    setShown(*this, yelloweffect, true);
    co_await wait(1);
    setShown(*this, yelloweffect, false);
    setShown(*this, greeneffect, true);
    setShown(*this, imgsignal2, false);
    co_await wait(3);
    hideLevelCamera();
    beginDriving({&gameplay::checkpoint7, &gameplay::objectpanl}, {6});
}

// The picture shows from 3 to 4 s and driving begins at 9 s, again with two traffic groups.
Routine gameplay::camDM8() {
    co_await wait(3);
    setShown(*this, imgspd, true);
    co_await wait(1);
    setShown(*this, imgspd, false);
    co_await wait(5);
    hideLevelCamera();
    beginDriving({&gameplay::checkpoint8, &gameplay::objectpanl}, {7, 8});
}

Routine gameplay::camDM9() {
    co_await wait(3);
    setShown(*this, dontimg, true);
    co_await wait(1);
    setShown(*this, dontimg, false);
    co_await wait(2);
    hideLevelCamera();
    beginDriving({&gameplay::checkpoint9, &gameplay::objectpanl}, {9});
}

// The shortest introduction, with no checkpoint to show, in line with the null in this level's
// table row.
Routine gameplay::cam1() {
    co_await wait(2);
    hideLevelCamera();
    beginDriving({&gameplay::objectpanl}, {10});
}

// ---- indicators and seat belts ----------------------------------------------------------

Routine gameplay::sign() {
    // The turn picture and the markers' first children go at once; the rule picture shows from 2
    // to 4 s, and `indatcor` is hidden with it.
    setShown(*this, turnimg, false);
    for (Member marker : {&gameplay::Null, &gameplay::Null7, &gameplay::Null8, &gameplay::Null4,
                          &gameplay::Null6})
        hideFirstChild(this->*marker);
    co_await wait(2);
    setShown(*this, Ruleimage, true);
    co_await wait(2);
    setShown(*this, Ruleimage, false);
    setShown(*this, indatcor, false);
}

Routine gameplay::signright() {
    // As in `sign`, but for the right-hand markers and quicker: the rule picture shows from 1 to 3
    // s.
    setShown(*this, turnimg, false);
    for (Member marker : {&gameplay::right, &gameplay::right1, &gameplay::right2})
        hideFirstChild(this->*marker);
    co_await wait(1);
    setShown(*this, Ruleimage, true);
    co_await wait(2);
    setShown(*this, Ruleimage, false);
    setShown(*this, indatcorright, false);
}

Routine gameplay::redseatbelt() {
    co_await wait(1);
    setShown(*this, seatbeltred, false);
}

Routine gameplay::greenseatbelt() {
    co_await wait(1);
    setShown(*this, seatbeltgreen, false);
}
