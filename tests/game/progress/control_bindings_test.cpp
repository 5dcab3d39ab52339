/*
 * Tests how commands are tied to keys and buttons: the defaults, loading from the store, rebinding
 * and reset. The store holds key names, while the bindings work with key codes. A rebinding
 * changes both the object and the store, so the tests load a second object from the same store to
 * see what was kept. Throughout, a key belongs to one command at a time, and taking it from
 * another command hands that one the old key in exchange.
 */
#include "game/progress/control_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/progress/input_names.h"
#include "game/progress/store_keys.h"
#include "platform/store/store.h"

namespace {

constexpr int kQ = 20, kL = 15, kK = 14, kW = 26, kI = 12, kUp = 82, kEscape = 41;

TEST(ControlBindings, EveryCommandHasANamedKeyAndAtMostOneCommandPerKeyOrButton) {
    const ControlBindings bindings;
    std::set<int> keys, buttons;
    std::set<std::string_view> ids;
    for (const CommandInfo& info : ControlBindings::commands()) {
        EXPECT_FALSE(keyName(bindings.key(info.command)).empty()) << info.label;
        EXPECT_TRUE(keys.insert(bindings.key(info.command)).second) << info.label;
        // A negative button means that the command has none, which is allowed; a key is required
        // of every command.
        if (bindings.button(info.command) >= 0) {
            EXPECT_FALSE(buttonName(bindings.button(info.command)).empty()) << info.label;
            EXPECT_TRUE(buttons.insert(bindings.button(info.command)).second) << info.label;
        }
        EXPECT_TRUE(ids.insert(info.id).second) << info.id;
        EXPECT_EQ(bindings.commandOfKey(bindings.key(info.command)), info.command) << info.label;
    }
}

TEST(ControlBindings, NamesOfKeysAndButtonsReadBackToTheirCodes) {
    // Starts below zero and runs through codes without a name, which have to give an empty string.
    // Two codes sharing a name would fail here, since a name reads back to one code.
    for (int code = -1; code < 300; ++code) {
        if (const std::string_view name = keyName(code); !name.empty()) {
            EXPECT_EQ(keyNamed(name), code) << name;
        }
        if (const std::string_view name = buttonName(code); !name.empty()) {
            EXPECT_EQ(buttonNamed(name), code) << name;
        }
    }
    EXPECT_TRUE(keyName(kEscape).empty()) << "Escape pauses and cancels; it is never bound";
    EXPECT_EQ(keyNamed("escape"), std::nullopt);
    EXPECT_EQ(buttonNamed(""), std::nullopt);
}

// What a stored headlight binding gives, whatever a damaged or hand-edited store holds.
TEST(ControlBindings, AStoredBindingThatNamesNoKeyLeavesItsCommandOnTheDefault) {
    // The last two fields are the key codes expected after loading. The left indicator is checked
    // as well because a stored key for the lights can displace it.
    struct Case {
        const char* what;
        void (*store)(velorin::Store&);
        int lights;
        int leftIndicator;
    };
    // The defaults are L for the lights and Q for the left indicator. Storing Q for the lights
    // swaps the two, while an unusable value leaves both alone. Names are matched by case, and a
    // number is refused even if it equals a valid key code, as 14 does for K.
    const Case cases[] = {
        {"nothing stored", [](velorin::Store&) {}, kL, kQ},
        {"a key", [](velorin::Store& s) { s.setString("controls.key.lights", "K"); }, kK, kQ},
        {"an unknown name", [](velorin::Store& s) { s.setString("controls.key.lights", "Hyper"); }, kL, kQ},
        {"a name in the wrong case", [](velorin::Store& s) { s.setString("controls.key.lights", "k"); }, kL, kQ},
        {"an int", [](velorin::Store& s) { s.setInt("controls.key.lights", 14); }, kL, kQ},
        {"a float", [](velorin::Store& s) { s.setFloat("controls.key.lights", 1.5f); }, kL, kQ},
        {"an empty name", [](velorin::Store& s) { s.setString("controls.key.lights", ""); }, kL, kQ},
        {"Escape", [](velorin::Store& s) { s.setString("controls.key.lights", "Escape"); }, kL, kQ},
        {"a key another command has", [](velorin::Store& s) { s.setString("controls.key.lights", "Q"); }, kQ, kL},
        {"the same key twice",
         [](velorin::Store& s) {
             // The lights keep K, and the indicator ends on L, the key the lights gave up, not on
             // its own default Q.
             s.setString("controls.key.lights", "K");
             s.setString("controls.key.indicatorleft", "K");
         },
         kK, kL},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that no binding carries over to the next.
        velorin::Store store = velorin::Store::openInMemory();
        c.store(store);
        const ControlBindings bindings = ControlBindings::load(store);
        EXPECT_EQ(bindings.key(Command::Lights), c.lights) << c.what;
        EXPECT_EQ(bindings.key(Command::IndicatorLeft), c.leftIndicator) << c.what;
        EXPECT_EQ(bindings.commandOfKey(c.lights), Command::Lights) << c.what;
    }
}

TEST(ControlBindings, BindingAKeyStoresItAndHandsTheOldOneToTheCommandThatHadIt) {
    velorin::Store store = velorin::Store::openInMemory();
    ControlBindings bindings;
    EXPECT_TRUE(bindings.bindKey(store, Command::Lights, kQ));
    // Both sides of the swap are written. If Q alone were stored, the indicator's new key would
    // rest on how a later load settles the clash.
    EXPECT_EQ(read(store, keys::boundKey("lights")), "Q");
    EXPECT_EQ(read(store, keys::boundKey("indicatorleft")), "L");
    const ControlBindings again = ControlBindings::load(store);
    EXPECT_EQ(again.commandOfKey(kQ), Command::Lights);
    EXPECT_EQ(again.commandOfKey(kL), Command::IndicatorLeft);

    // Escape, code 0 and button 99 are refused with false, and the lights keep the Q bound above.
    EXPECT_FALSE(bindings.bindKey(store, Command::Lights, kEscape));
    EXPECT_FALSE(bindings.bindKey(store, Command::Lights, 0));
    EXPECT_FALSE(bindings.bindButton(store, Command::Lights, 99));
    EXPECT_EQ(bindings.key(Command::Lights), kQ);

    EXPECT_TRUE(bindings.bindButton(store, Command::Throttle, 0));
    EXPECT_EQ(ControlBindings::load(store).commandOfButton(0), Command::Throttle);
    // -1 stands for no button: once the throttle has button 0, the hand brake is left without one.
    EXPECT_EQ(ControlBindings::load(store).button(Command::HandBrake), -1);
}

TEST(ControlBindings, TheArrowKeysAndEscapeWorkUntilAKeyOfTheirsIsBoundElsewhere) {
    velorin::Store store = velorin::Store::openInMemory();
    ControlBindings bindings;
    EXPECT_EQ(bindings.commandOfKey(kUp), Command::Throttle);
    EXPECT_EQ(bindings.commandOfKey(kEscape), Command::Pause);
    // Replaces W, the throttle's bound key. The up arrow works beside the bound key, so it still
    // reaches the throttle afterwards.
    bindings.bindKey(store, Command::Throttle, kI);
    EXPECT_EQ(bindings.commandOfKey(kI), Command::Throttle);
    EXPECT_EQ(bindings.commandOfKey(kW), std::nullopt) << "W is free once throttle has I";
    EXPECT_EQ(bindings.commandOfKey(kUp), Command::Throttle);
    // A bound key goes before the fixed meaning of an arrow key, so the up arrow now works the
    // lights.
    bindings.bindKey(store, Command::Lights, kUp);
    EXPECT_EQ(bindings.commandOfKey(kUp), Command::Lights);
}

TEST(ControlBindings, ResetPutsEveryKeyAndButtonBackInTheStoreToo) {
    velorin::Store store = velorin::Store::openInMemory();
    ControlBindings bindings;
    // Both changes are made first so that reset has a key and a button to put back.
    bindings.bindKey(store, Command::Camera, kK);
    bindings.bindButton(store, Command::Camera, 0);
    bindings.reset(store);
    const ControlBindings stored = ControlBindings::load(store);
    for (const CommandInfo& info : ControlBindings::commands()) {
        // The command table holds the defaults. They are compared with the object that was reset
        // and with one loaded afresh, since a reset in memory alone would be lost at the next
        // load.
        EXPECT_EQ(bindings.key(info.command), info.key) << info.label;
        EXPECT_EQ(stored.key(info.command), info.key) << info.label;
        EXPECT_EQ(stored.button(info.command), info.button) << info.label;
    }
}

}  // namespace
