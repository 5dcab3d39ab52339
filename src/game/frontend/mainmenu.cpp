/*
 * Runs the main menu from the store, the shared state and the buttons. onStart() picks the first
 * panel, then unlocks levels from the stored completions and sets the buttons to match. onFrame()
 * keeps name, avatar and coins in step with the store. Button operations swap panels and adverts;
 * play() and levels() also start a timed routine, which opens the mode panel or loads the lesson
 * scene with the level number left in shared state.
 */
#include "game/frontend/mainmenu.h"

#include <string>

#include "game/progress/scene_fields.h"
#include "game/progress/scene_names.h"
#include "game/frontend/link_settings.h"
#include "game/progress/store_keys.h"
#include "platform/adverts/adverts.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/services/system_services.h"
#include "platform/ui/button.h"
#include "platform/vehicle/control_scheme.h"

using velorin::FieldKind;

const velorin::ClassInfo& mainmenu::describe() {
    // Built once, on the first call. The quoted names are separate from the C++ members: levels()
    // starts its routine by the string "loding", so the two must change together. Steerng, btns
    // and tilt are not declared in mainmenu itself but inherited.
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<mainmenu>("mainmenu")
            .field<&mainmenu::menupanl>("menupanl", FieldKind::Object, 0, true)
            .field<&mainmenu::moadepanl>("moadepanl", FieldKind::Object, 0, true)
            .field<&mainmenu::settingpanl>("settingpanl", FieldKind::Object, 0, true)
            .field<&mainmenu::exitpnl>("exitpnl", FieldKind::Object, 0, true)
            .field<&mainmenu::lodingpanl>("lodingpanl", FieldKind::Object, 0, true)
            .field<&mainmenu::profielepanl>("profielepanl", FieldKind::Object, 0, true)
            .component<&mainmenu::coins>("coins", true)
            .component<&mainmenu::nametext>("nametext", true)
            .field<&mainmenu::Levels>("Levels", FieldKind::ObjectList)
            // The avatar of a new install is entry 0, so there must be one.
            .field<&mainmenu::profileImage>("profileImage", FieldKind::ObjectList, 1)
            .field<&mainmenu::levlpanl>("levlpanl", FieldKind::Object)
            .field<&mainmenu::levlpanl2>("levlpanl2", FieldKind::Object)
            .field<&mainmenu::drvingsccol>("drvingsccol", FieldKind::Object)
            .operation<&mainmenu::play>("play")
            .operation<&mainmenu::levels>("levels")
            .operation<&mainmenu::exit>("exit")
            .operation<&mainmenu::setting>("setting")
            .operation<&mainmenu::setingback>("setingback")
            .operation<&mainmenu::yes>("yes")
            .operation<&mainmenu::no>("no")
            .operation<&mainmenu::Steerng>("Steerng")
            .operation<&mainmenu::btns>("btns")
            .operation<&mainmenu::tilt>("tilt")
            .operation<&mainmenu::privacypolicy>("privacypolicy")
            .operation<&mainmenu::rateus>("rateus")
            .operation<&mainmenu::moregames>("moregames")
            .operation<&mainmenu::tractor>("tractor")
            .operation<&mainmenu::busadd>("busadd")
            .operation<&mainmenu::busadd1>("busadd1")
            .routine<&mainmenu::modlod>("modlod")
            .routine<&mainmenu::loding>("loding")
            .build();
    return info;
}

void mainmenu::onStart() {
    velorin::Engine& e = engine();
    openFirstPanel();
    e.service<velorin::SystemServices>().setKeepAwake(true);
    // This has to follow openFirstPanel(), which may just have shown the menu panel; the mode
    // panel then takes its place.
    if (shared::returnToModes) {
        setShown(*this, menupanl, false);
        setShown(*this, moadepanl, true);
    }
    // Set on every start, so the menu does not depend on the time scale or volume in force before
    // it.
    e.setTimeScale(1);
    e.service<velorin::AudioListener>().setVolume(1);
    showCoins();
    // The order matters: unlocking hides overlays, and lockShownLocks() then reads which are still
    // shown. Swapped, a newly unlocked level would keep a disabled button.
    unlockCompletedLevels();
    lockShownLocks();
    velorin::Adverts& adverts = e.service<velorin::Adverts>();
    adverts.showTopLeftBanner();
    adverts.showTopRightBanner();
}

void mainmenu::openFirstPanel() {
    velorin::Store& store = engine().store();
    // Stage 1 is written by the privacy panel on the first launch. It opens the profile panel once
    // and moves on to 2, so later starts take the path below to the menu panel.
    if (read(store, keys::kOnce) == 1) {
        setShown(*this, profielepanl, true);
        write(store, keys::kOnce, 2);
        return;
    }
    setShown(*this, menupanl, true);
    setShown(*this, profielepanl, false);
}

void mainmenu::unlockCompletedLevels() {
    const int entries = static_cast<int>(Levels.size());
    // The last entry's key has no entry after it to unlock, so the loop stops one short.
    for (int k = 0; k + 1 < entries; ++k) {
        // Completing level k opens level k + 1: a stored 1 for completion(0) hides the overlay of
        // Levels[1]. Level 0 is not touched here, as no earlier level can unlock it.
        if (read(engine().store(), keys::completion(k)) != 1) continue;
        velorin::Object* entry = need(Levels, k + 1);
        if (!entry) continue;
        if (velorin::Object* overlay = entry->child(0))
            overlay->hide();
        else
            reportAuthoringError("Levels[" + std::to_string(k + 1) + "] has no lock overlay");
    }
}

// A level whose lock still shows cannot be started: the lock says so, and the button agrees.
void mainmenu::lockShownLocks() {
    for (const velorin::ObjectRef& entry : Levels) {
        velorin::Object* button = entry.get();
        // Empty entries are passed over, so a gap in the grid does not stop the remaining levels
        // from being set.
        if (!button) continue;
        const velorin::Object* overlay = button->child(0);
        if (velorin::Button* press = button->get<velorin::Button>())
            press->setInteractable(!overlay || !overlay->shown());
    }
}

void mainmenu::showCoins() {
    setText(*this, coins, "coins", std::to_string(read(engine().store(), keys::kCoins)));
}

// The store is read again every frame, so a name or avatar changed while the menu is open appears
// without any notification.
void mainmenu::onFrame() {
    setText(*this, nametext, "nametext", read(engine().store(), keys::kName));
    showStoredAvatar();
    // A purchase in the showroom or the garage of this same visit spends from this balance.
    showCoins();
}

void mainmenu::showStoredAvatar() {
    int avatar = read(engine().store(), keys::kProf);
    const int count = static_cast<int>(profileImage.size());
    // With three avatars, 0 to 2 are accepted, while 3 and -1 fall back to 0. The fallback changes
    // only the local value, never the store.
    if (avatar < 0 || avatar >= count) {
        // A hand-edited store is the player's data: show the first avatar and leave it be.
        reportAuthoringError("the stored \"prof\" " + std::to_string(avatar) +
                             " is no avatar index (profileImage has " + std::to_string(count) +
                             "); showing avatar 0");
        avatar = 0;
    }
    if (velorin::Object* image = need(profileImage, avatar)) image->show();
}

// Covers the switch to the mode panel with the loading panel and adverts. modlod() finishes the
// job two seconds later, so the two must agree on which panels are open.
void mainmenu::play() {
    setShown(*this, menupanl, false);
    setShown(*this, lodingpanl, true);
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.showBottomLeftRectangle();
    adverts.showInterstitial();
    startRoutine(modlod());
}

void mainmenu::levels(int lvl) {
    // levlno is a reference to shared::levelNumber, so this assignment is what tells the rest of
    // the game which level was picked. It is made before the routine that loads the lesson scene
    // is started.
    levlno = lvl;
    setShown(*this, lodingpanl, true);
    startRoutine("loding");
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.showBottomLeftRectangle();
    adverts.showInterstitial();
}

// The exit panel and the bottom-left rectangle come up together. no() reverses both, while yes()
// quits, so anything more opened here needs closing in no().
void mainmenu::exit() {
    setShown(*this, menupanl, false);
    setShown(*this, exitpnl, true);
    engine().service<velorin::Adverts>().showBottomLeftRectangle();
}

void mainmenu::setting() {
    setShown(*this, settingpanl, true);
    setShown(*this, menupanl, false);
    engine().service<velorin::Adverts>().showBottomLeftRectangle();
}

void mainmenu::setingback() {
    setShown(*this, settingpanl, false);
    setShown(*this, menupanl, true);
    // Matches the rectangle shown by setting(); without this it would stay over the menu panel.
    engine().service<velorin::Adverts>().hideBottomLeftBanners();
}

void mainmenu::yes() { engine().service<velorin::SystemServices>().quit(); }

void mainmenu::no() {
    setShown(*this, menupanl, true);
    setShown(*this, exitpnl, false);
    engine().service<velorin::Adverts>().hideBottomLeftBanners();
}

void mainmenu::privacypolicy() { LinkSettings::open(*this, Link::PrivacyPolicy); }
void mainmenu::rateus() { LinkSettings::open(*this, Link::RateUs); }
void mainmenu::moregames() { LinkSettings::open(*this, Link::MoreGames); }
void mainmenu::tractor() { LinkSettings::open(*this, Link::Tractor); }
void mainmenu::busadd() { LinkSettings::open(*this, Link::BusAdd); }
void mainmenu::busadd1() { LinkSettings::open(*this, Link::BusAdd1); }

// Second half of play(): after two seconds it takes down the rectangle and loading panel that
// play() put up, then shows the mode panel.
velorin::Routine mainmenu::modlod() {
    co_await velorin::wait(2.0);
    engine().service<velorin::Adverts>().hideBottomLeftBanners();
    setShown(*this, lodingpanl, false);
    setShown(*this, moadepanl, true);
}

// Second half of levels(): the loading panel stays up for four seconds and is left showing,
// because the lesson scene is loaded next.
velorin::Routine mainmenu::loding() {
    co_await velorin::wait(4.0);
    engine().loadScene(kLessonScene);
}
