// The HUD keys press the lesson's own buttons: what a key does is what the click does.

#include "desktop/hud_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "desktop/support/content_script.h"

namespace velorin {
namespace {

class HudKeysInALesson : public ::testing::Test {
protected:
    void SetUp() override {
        playContentScript(engine_, "static mainmenu.levlno 10\nload gameplay\nuntil 1\n");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // scene() without checking it.
        ASSERT_NE(engine_.scene(), nullptr);
    }
    // A missing object and an inactive one both read as false, so a mistyped path looks hidden.
    bool shown(const char* path) {
        const Object* object = engine_.scene()->find(path);
        return object && object->active();
    }
    // Sums over every behaviour on GameManager, so an expected 1 also rules out a second component
    // running the same routine.
    std::size_t running(const char* routine) {
        std::size_t runs = 0;
        for (const auto& part : engine_.scene()->find("GameManager")->components())
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(part.get()))
                runs += behaviour->runningRoutines(routine);
        return runs;
    }
    // A key as the window gives it: through the default bindings to its command.
    bool press(SDL_Scancode key) {
        const std::optional<Command> command = ControlBindings().commandOfKey(key);
        // An unbound key stops at the first operand, so an empty command is never dereferenced.
        return command && HudKeys::press(*engine_.scene(), *command);
    }

    Engine engine_;
};

TEST_F(HudKeysInALesson, PauseAndEscapePauseThenResume) {
    // Both keys share one scene: the second press must close the panel again, or the next key
    // fails its opening check.
    for (SDL_Scancode key : {SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE}) {
        ASSERT_FALSE(shown("HUD/pausepnl")) << SDL_GetScancodeName(key);
        EXPECT_TRUE(press(key));
        EXPECT_TRUE(shown("HUD/pausepnl")) << SDL_GetScancodeName(key);
        EXPECT_TRUE(press(key));
        EXPECT_FALSE(shown("HUD/pausepnl")) << SDL_GetScancodeName(key);
    }
}

TEST_F(HudKeysInALesson, TheLightsKeyTurnsTheSwitchTheOtherWayEachTime) {
    // Read instead of assumed, so the test holds whichever way the lesson starts the lights.
    const bool before = shown("car/0/model/headlight");
    EXPECT_TRUE(press(SDL_SCANCODE_L));
    EXPECT_NE(shown("car/0/model/headlight"), before);
    EXPECT_TRUE(press(SDL_SCANCODE_L));
    EXPECT_EQ(shown("car/0/model/headlight"), before);
}

TEST_F(HudKeysInALesson, TheBeltAndIndicatorKeysStartTheButtonsRoutines) {
    EXPECT_TRUE(press(SDL_SCANCODE_B));
    EXPECT_TRUE(shown("HUD/seatbeltgreen"));
    EXPECT_EQ(running("greenseatbelt"), 1u);
    EXPECT_TRUE(press(SDL_SCANCODE_U));
    EXPECT_TRUE(shown("HUD/seatbeltred"));
    EXPECT_EQ(running("redseatbelt"), 1u);
    EXPECT_TRUE(press(SDL_SCANCODE_Q));
    EXPECT_EQ(running("sign"), 1u);
    EXPECT_TRUE(press(SDL_SCANCODE_E));
    EXPECT_EQ(running("signright"), 1u);
}

TEST_F(HudKeysInALesson, KeysWithoutACommandOrWithTheirButtonHiddenPressNothing) {
    EXPECT_FALSE(press(SDL_SCANCODE_Z));
    // Q starts its routine in the test above while this object is shown, so the refusal here comes
    // from hiding it.
    engine_.scene()->find("HUD/indatcor")->hide();
    EXPECT_FALSE(press(SDL_SCANCODE_Q));
}

TEST_F(HudKeysInALesson, EveryCommandButTheDrivingAndTheViewPressesAButtonOfTheHud) {
    for (const CommandInfo& info : ControlBindings::commands()) {
        // Relies on the order of the Command enum: whatever is declared up to HandBrake counts as
        // driving and must have no button, as must Camera. A HUD command inserted before HandBrake
        // would fail here.
        const bool driving = info.command <= Command::HandBrake || info.command == Command::Camera;
        EXPECT_EQ(HudKeys::choices(info.command).empty(), driving) << info.label;
        for (const HudKeys::Choice& choice : HudKeys::choices(info.command))
            EXPECT_NE(engine_.scene()->find(choice.button), nullptr) << choice.button;
    }
}

}  // namespace
}  // namespace velorin
