// The controls page of the settings, played on the real menu: what it binds is stored, drives
// after a restart, and comes back to the defaults on a reset.

#include "game/frontend/ControlSettings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/driving_controls.h"
#include "desktop/support/content_script.h"
#include "desktop/support/temp_folder.h"
#include "game/progress/store_keys.h"
#include "platform/audio/voice.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/store/store.h"
#include "platform/ui/label.h"

namespace velorin {
namespace {

// Each script starts from this and adds its own lines. The store line comes before the load so
// that the value is there when the menu opens; 2 is also what a completed first session leaves
// under "once". The settings panel has to be open before its keys button can be pressed, so the
// times must stay in this order, and added lines start later than 0.3.
constexpr const char* kOpenPage =
    "store int once 2\nload mainmenu\nat 0.2 press Menu/menupanl/setting\n"
    "at 0.3 press Menu/settingpanl/keys\n";

// The zeroed event carries a scancode and no keycode, so a key is told by its place on the
// keyboard and not by its letter.
SDL_Event keyDown(SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    return event;
}

// Fresh controls take their bindings from the store alone, so the answer shows what was saved and
// nothing the page still holds in memory. The key is pressed and never released, so it still
// counts as held when keys() is read.
DriveKeys heldAfter(const Store& store, SDL_Scancode key) {
    DrivingControls controls;
    controls.setBindings(ControlBindings::load(store));
    controls.handle(keyDown(key));
    return controls.keys();
}

// A wrong path or an object without a label gives "(no label)", so the comparison fails with
// readable text instead of following a null pointer.
std::string labelOf(Engine& engine, const char* path) {
    const Object* object = engine.scene()->find(path);
    const Label* label = object ? object->get<Label>() : nullptr;
    return label ? std::string(label->text()) : "(no label)";
}

TEST(ControlSettings, AKeyBoundOnThePageIsStoredAndDrivesAfterARestart) {
    test::TempFolder folder;
    const auto file = folder.path() / "store.sqlite";
    {
        // The engine owns the store and both end with this block. The file is therefore closed
        // before it is opened again below, which is what makes this a restart.
        Result<Store> store = Store::open(file);
        ASSERT_TRUE(store.ok());
        Engine engine(std::move(store).value());
        // Scancode 41 is Escape, which the page does not take: the row goes on showing "..." and
        // still waits. Scancode 12 is I, which ends the wait, changes the label and is stored by
        // its name. The pad row follows the same path with button 1, stored as East.
        playContentScript(engine, std::string(kOpenPage) +
                                      "at 0.5 press Controls/controlspanl/key2\n"
                                      "expect text Controls/controlspanl/key2 ...\n"
                                      "at 0.6 call Controls ControlSettings.takekey 41\n"
                                      "expect text Controls/controlspanl/key2 ...\n"
                                      "at 0.7 call Controls ControlSettings.takekey 12\n"
                                      "expect text Controls/controlspanl/key2 I\n"
                                      "expect store string controls.key.throttle I\n"
                                      "at 0.8 press Controls/controlspanl/pad7\n"
                                      "at 0.9 call Controls ControlSettings.takebutton 1\n"
                                      "expect store string controls.pad.lights East\n");
    }
    Result<Store> reopened = Store::open(file);
    ASSERT_TRUE(reopened.ok());
    EXPECT_TRUE(heldAfter(reopened.value(), SDL_SCANCODE_I).ahead);
    EXPECT_FALSE(heldAfter(reopened.value(), SDL_SCANCODE_W).ahead) << "W was given up";
    EXPECT_EQ(ControlBindings::load(reopened.value()).commandOfButton(1), Command::Lights);

    Engine engine(std::move(reopened).value());
    playContentScript(engine, std::string(kOpenPage) + "at 0.5 expect text Controls/controlspanl/key2 I\n"
                                                       "at 0.6 press Controls/controlspanl/reset\n"
                                                       "expect text Controls/controlspanl/key2 W\n"
                                                       "expect store string controls.key.throttle W\n");
    EXPECT_TRUE(heldAfter(engine.store(), SDL_SCANCODE_W).ahead);
}

// While the row waits for a key, a pad button and an unknown scancode are both passed over, and
// cancelling brings the old label back. Scancode 14 is K, a usable key, but it arrives when no row
// is waiting and so must change nothing.
TEST(ControlSettings, CancellingOrAKeyNotOfferedLeavesTheBindingAsItWas) {
    Engine engine;
    playContentScript(engine, std::string(kOpenPage) +
                                  "at 0.5 press Controls/controlspanl/key7\n"
                                  "at 0.6 call Controls ControlSettings.takebutton 0\n"
                                  "at 0.7 call Controls ControlSettings.takekey 999\n"
                                  "at 0.8 call Controls ControlSettings.cancel\n"
                                  "expect text Controls/controlspanl/key7 L\n"
                                  "at 0.9 call Controls ControlSettings.takekey 14\n"
                                  "expect text Controls/controlspanl/key7 L\n");
    // Nothing was written at all: the default comes from loading the bindings, not from a stored
    // copy of it.
    EXPECT_EQ(read(engine.store(), keys::boundKey("lights")), "");
    EXPECT_EQ(ControlBindings::load(engine.store()).button(Command::Lights), 3);
}

TEST(ControlSettings, TheAidsAreStoredAndTheSizeStaysWithinItsRange) {
    Engine engine;
    std::string script = std::string(kOpenPage) + "at 0.5 press Controls/controlspanl/assist\n" +
                         "expect store int controls.assist 1\n";
    // Eight presses from the default of 100 must finish at exactly 150, and the nine downwards at
    // exactly 80, the two ends of the range.
    for (int i = 0; i < 8; ++i) script += "press Controls/controlspanl/larger\n";
    script += "expect store int controls.scale 150\n"
              "expect text Controls/controlspanl/scale \"Interface size: 150%\"\n";
    for (int i = 0; i < 9; ++i) script += "press Controls/controlspanl/smaller\n";
    // After the menu is loaded afresh the label is read without opening the page, so the 80 can
    // only come from the store.
    script += "expect store int controls.scale 80\n"
              "press Controls/controlspanl/assist\nexpect store int controls.assist 0\n"
              "load mainmenu\nat 1.5 expect text Controls/controlspanl/scale \"Interface size: 80%\"\n";
    playContentScript(engine, script);
    // A stored size outside 80 to 150 gives the default and is not moved to the nearer end: 79
    // gives 100, not 80, and 151 gives 100, not 150.
    for (const int stored : {0, 79, 151, -100, 100, 120}) {
        Store store = Store::openInMemory();
        store.setInt("controls.scale", stored);
        EXPECT_EQ(ControlSettings::interfaceScale(store), stored >= 80 && stored <= 150 ? stored : 100)
            << stored;
    }
}

TEST(ControlSettings, TheSpokenReasonsAreOfferedOnlyWhereTheGameCanSpeak) {
    Engine silent;
    playContentScript(silent, std::string(kOpenPage) +
                                  "at 0.5 expect hidden Controls/controlspanl/speakrow\n");
    Engine speaking;
    // A speaker that does nothing is enough for the game to count as able to speak. It is set
    // before the script loads the menu.
    speaking.service<Voice>().setSpeaker([](std::string_view) {});
    playContentScript(speaking, std::string(kOpenPage) +
                                    "at 0.5 expect shown Controls/controlspanl/speakrow\n"
                                    "press Controls/controlspanl/speakrow/speak\n"
                                    "expect store int controls.speak 1\n");
    EXPECT_EQ(labelOf(speaking, "Controls/controlspanl/speakrow/speak"), "Read reasons aloud: On");
}

TEST(ControlSettings, WithTheSpokenReasonsOnTheVoiceReadsEachReasonLineAndOtherwiseNothing) {
    for (const bool on : {false, true}) {
        Engine engine;
        std::vector<std::string> said;
        engine.service<Voice>().setSpeaker([&](std::string_view text) { said.emplace_back(text); });
        engine.store().setInt("controls.speak", on ? 1 : 0);
        // The setting is stored before the lesson loads. The script expects the failure notice in
        // both passes, so silence in the first one means the line was shown and not read, rather
        // than never reached.
        playContentScript(engine, "static mainmenu.levlno 4\nload gameplay\nat 12 enter level4/stop_1\n"
                                  "at 12.5 enter level4/stop_1/fail\nat 13 expect shown Rules/failimage\n");
        if (!on) {
            // The streamed front() is evaluated only when the check fails, which is when there is
            // an element to show.
            EXPECT_TRUE(said.empty()) << said.front();
            continue;
        }
        // An assertion and not an expectation, since the next line reads the first element.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("stop line"), std::string::npos) << said[0];
    }
}

}  // namespace
}  // namespace velorin
