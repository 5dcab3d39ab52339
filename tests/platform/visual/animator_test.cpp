/*
 * Checks when an Animator counts as playing: its own enabled switch must be on and its object must
 * be active. SetUp loads the same two-object scene before each test, and the tests look components
 * up by name and change one of those conditions at a time.
 */
#include "platform/visual/animator.h"

#include <gtest/gtest.h>

#include "../ui/authoring.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using testing::setField;

// "e1" starts switched off, as an entrance animation waiting for its marker; "spin" plays.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
            Animator& e1 = scene.create("e1").add<Animator>();
            // setField writes through a pointer to the type of the value it is given, so the text
            // must be passed as a std::string, not a literal.
            setField(e1, "clip", std::string("gate_open"));
            setField(e1, "enabled", false);
            scene.create("spin").add<Animator>();
            return {};
        });
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    }
    Animator& animator(const char* name) { return *engine.scene()->find(name)->get<Animator>(); }

    Engine engine;
};

TEST_F(AnimatorTest, AnAnimatorAuthoredOffWaitsUntilSwitchedOn) {
    Animator& e1 = animator("e1");
    EXPECT_EQ(e1.clip(), "gate_open");
    EXPECT_FALSE(e1.playing());
    e1.setEnabled(true);
    EXPECT_TRUE(e1.playing());
    EXPECT_TRUE(animator("spin").playing());
}

TEST_F(AnimatorTest, AnAnimatorPlaysOnlyWhileItsObjectIsActive) {
    Animator& spin = animator("spin");
    spin.object().hide();
    EXPECT_FALSE(spin.playing());
    spin.object().show();
    EXPECT_TRUE(spin.playing());
}

}  // namespace
}  // namespace velorin
