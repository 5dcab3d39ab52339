/*
 * Checks how a Button turns a press into a call on another object's component, named in the scene
 * as a target and a "Class.operation" text. The fixture binds one button to a Tally, whose log
 * shows which operation ran and with what argument. The tests then change the button's fields or
 * state and press it again. Faults in the binding are looked at in two ways: a press records them
 * in the engine's authoring errors, and checkBinding() hands them back to the caller.
 */
#include "platform/ui/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/object.h"
#include "platform/ui/label.h"

namespace velorin {
namespace {

using testing::setField;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Tally;

// HUD/GM carries the behaviour (and a label); HUD/pausebtn the button under test.
class ButtonTest : public ::testing::Test {
protected:
    // The engine calls the builder when the scene is loaded, so each test starts from a newly
    // built HUD and an empty log.
    void SetUp() override {
        engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
            Object& hud = scene.create("HUD");
            Object& gm = scene.create("GM", &hud);
            gm.add<Tally>();
            // Gives the target a second class, so that "label.text" finds its component and fails
            // on the operation.
            gm.add<Label>();
            Button& button = scene.create("pausebtn", &hud).add<Button>();
            setField(button, "target", ObjectRef(&gm));
            // No argument is set here, so a press logs 0 until a test gives "arg" a value.
            setField(button, "call", std::string("Tally.add"));
            return {};
        });
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    }
    Button& button() { return *engine.scene()->find("HUD/pausebtn")->get<Button>(); }
    // The log lives on the target itself, so it cannot be read once a test has destroyed HUD/GM.
    std::vector<int>& calls() { return engine.scene()->find("HUD/GM")->get<Tally>()->calls; }

    Engine engine;
};

TEST_F(ButtonTest, PressCallsTheOperationWithTheArgument) {
    setField(button(), "arg", 12);
    button().press();
    // bump() takes no argument: "arg" is still 12, yet the press logs -1.
    setField(button(), "call", std::string("Tally.bump"));
    button().press();
    EXPECT_THAT(calls(), ElementsAre(12, -1));
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(ButtonTest, AControlWithSeveralButtonsCallsEachInTheSceneOrder) {
    Object& control = button().object();
    // Goes on the same object as the first button, whose unset argument logs 0 ahead of this one's
    // 5.
    Button& second = control.add<Button>();
    setField(second, "target", ObjectRef(engine.scene()->find("HUD/GM")));
    setField(second, "call", std::string("Tally.add"));
    setField(second, "arg", 5);
    Button::pressAll(control);
    EXPECT_THAT(calls(), ElementsAre(0, 5));
    second.setInteractable(false);
    Button::pressAll(control);
    EXPECT_THAT(calls(), ElementsAre(0, 5, 0)) << "an unusable one is passed over";
}

// Each case switches the button off in one way, presses it, then undoes the change and presses
// again. The second press shows that the button recovers and that nothing is left over for the
// next case.
TEST_F(ButtonTest, AnInactiveOrUnusableButtonDoesNothing) {
    struct Case {
        const char* what;
        void (*apply)(Button&, bool off);
    };
    const Case cases[] = {
        {"object hidden", [](Button& b, bool off) { b.object().setShown(!off); }},
        {"parent hidden", [](Button& b, bool off) { b.object().parent()->setShown(!off); }},
        {"switched off", [](Button& b, bool off) { b.setEnabled(!off); }},
        {"not interactable", [](Button& b, bool off) { b.setInteractable(!off); }},
    };
    for (const Case& c : cases) {
        // Without this, the 0 logged by the previous case would fail the emptiness check.
        calls().clear();
        c.apply(button(), true);
        button().press();
        EXPECT_THAT(calls(), IsEmpty()) << c.what;
        c.apply(button(), false);
        button().press();
        EXPECT_THAT(calls(), ElementsAre(0)) << c.what;
    }
    // Being switched off is an ordinary state, so those silent presses must not count as authoring
    // errors.
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(ButtonTest, AnInteractableFieldOfFalseInTheSceneMakesItUnusable) {
    setField(button(), "interactable", false);
    EXPECT_FALSE(button().interactable());
    button().press();
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(ButtonTest, ABrokenBindingIsReportedOnceAndCallsNothing) {
    setField(button(), "call", std::string("Tally.pauze"));
    // Three presses must leave one entry, so that a player tapping a broken button does not fill
    // the list.
    for (int i = 0; i < 3; ++i) button().press();
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("HUD/pausebtn: button.call: no operation \"pauze\" on class Tally "
                            "(target HUD/GM)"));
}

TEST_F(ButtonTest, ATargetDestroyedDuringTheGameIsReportedLikeAMissingOne) {
    engine.scene()->find("HUD/GM")->destroy();
    // A frame passes before the press, which puts the loss of the target in the middle of a
    // running game.
    engine.runFrame();
    button().press();
    // The wording matches the null target case in the checkBinding() table, with the button's path
    // put in front.
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("HUD/pausebtn: button.call: has no target object to call "
                            "\"Tally.add\" on"));
}

TEST_F(ButtonTest, CheckBindingSaysWhatIsWrong) {
    struct Case {
        bool hasTarget;
        const char* call;
        const char* message;  // empty when the binding is sound
    };
    // The form of the call is judged before the target: "Tallyadd" without a target gets the
    // message about its form, not the one about the missing target. After that come the
    // component's class and then the operation.
    const Case cases[] = {
        {true, "Tally.add", ""},
        {true, "Tally.bump", ""},
        {false, "Tally.add", "button.call: has no target object to call \"Tally.add\" on"},
        {true, "gameplay.pause", "button.call: no component of class gameplay (target HUD/GM)"},
        {true, "Tally.pauze", "button.call: no operation \"pauze\" on class Tally (target HUD/GM)"},
        {true, "label.text", "button.call: no operation \"text\" on class label (target HUD/GM)"},
        {true, "Tallyadd",
         "button.call: \"Tallyadd\" should read Class.operation, e.g. gameplay.pause"},
        {false, "Tallyadd",
         "button.call: \"Tallyadd\" should read Class.operation, e.g. gameplay.pause"},
        {true, ".add", "button.call: \".add\" should read Class.operation, e.g. gameplay.pause"},
        {true, "Tally.",
         "button.call: \"Tally.\" should read Class.operation, e.g. gameplay.pause"},
        {true, "", "button.call: \"\" should read Class.operation, e.g. gameplay.pause"},
    };
    for (const Case& c : cases) {
        // Both fields are set again for each case, because all of them share one button and a null
        // target would otherwise carry over.
        setField(button(), "target",
               ObjectRef(c.hasTarget ? engine.scene()->find("HUD/GM") : nullptr));
        setField(button(), "call", std::string(c.call));
        const CheckResult checked = button().checkBinding();
        EXPECT_EQ(checked.ok() ? "" : checked.problem().text("button"), c.message) << c.call;
    }
    // checkBinding() only returns what it finds; unlike press(), it adds nothing to the engine's
    // list.
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

}  // namespace
}  // namespace velorin
