#pragma once

// A small game for the runner's tests: a lesson scene with a timed introduction, a HUD with a
// label, a button, a slider and an input field, a finish trigger, and a menu scene to leave to.

#include <string_view>

#include "app/scenario_runner.h"
#include "app/shared_statics.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_ref.h"

namespace velorin::testing {

/// The level number the fixture's scenes share, as the game's statics are shared.
struct FixtureState {
    static int level;
    static bool homecal;
};

/// The lesson controller of the fixture: writes the level label at start, shows the objective
/// panel 7 s in, and on `next(step)` pays coins and loads the menu.
class Lesson : public BehaviourClass<Lesson> {
public:
    static const ClassInfo& describe();
    ObjectRef objectpanl;
    ObjectRef levelno;
    ObjectRef nameField;
    /// Left empty by the scene, so that fumble() makes an authoring error.
    ObjectRef missing;

    void next(int step);
    void saveName();
    void fumble() { (void)need(missing); }
    Routine intro();

protected:
    void onStart() override;
};

/// A trigger that records in the store that the vehicle reached it, then goes away.
class Finish : public BehaviourClass<Finish> {
public:
    static const ClassInfo& describe();

protected:
    void onTriggerEntered(Object& other) override;
};

/// The fixture's statics by script name: `fixture.level`, `fixture.homecal`.
const SharedStatics& fixtureStatics();

/// What the runner reaches of the fixture game; `speed` is refused, as with no vehicle package.
ScenarioGame fixtureGame();

/// Builds the fixture scenes "lesson" and "menu" into `engine`; other names fail to load.
void useFixtureScenes(Engine& engine);

}  // namespace velorin::testing
