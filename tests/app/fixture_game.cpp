/*
 * Builds a two-scene game in code, so the runner can be tested without content files. The scene's
 * button and input field name their operations as text, and those names lead to the methods
 * registered in each class description. Progress goes to the engine's store, while the level lives
 * in statics that outlast a scene change. useFixtureScenes has to run before a scene is loaded, as
 * it registers the classes and installs the builder.
 */
#include "fixture_game.h"

#include <string>

#include "platform/engine/class_registry.h"
#include "platform/engine/object.h"
#include "platform/ui/ui.h"
#include "testing/scene_steps.h"

namespace velorin::testing {

int FixtureState::level = 0;
bool FixtureState::homecal = false;

namespace {

using testing::setField;

void buildLesson(Scene& scene) {
    Object& hud = scene.create("HUD");
    Object& panel = scene.create("objectpanl", &hud);
    // Hidden at first, so that the introduction's show is a change a script can see.
    panel.hide();
    Object& levelno = scene.create("levelno", &hud);
    levelno.add<Label>();
    Object& lessons = scene.create("Lessons");
    Lesson& lesson = lessons.add<Lesson>();
    Object& next = scene.create("nextbtn", &hud);
    Button& button = next.add<Button>();
    // These three fields make a press call Lesson.next with 1. The texts must match the registered
    // names.
    setField(button, "target", ObjectRef(&lessons));
    setField(button, "call", std::string("Lesson.next"));
    setField(button, "arg", 1);
    Object& name = scene.create("name", &hud);
    InputField& field = name.add<InputField>();
    setField(field, "target", ObjectRef(&lessons));
    setField(field, "endEdit", std::string("Lesson.saveName"));
    scene.create("volume", &hud).add<Slider>();
    lesson.objectpanl = ObjectRef(&panel);
    lesson.levelno = ObjectRef(&levelno);
    lesson.nameField = ObjectRef(&name);
    Object& route = scene.create("Route");
    scene.create("end", &route).add<Finish>();
    // Finish compares this tag to tell the car from other objects.
    scene.create("Car").setTag("Player");
}

}  // namespace

// Built once, on the first call. Operations and the routine are found by these names, so a renamed
// one must also change in buildLesson or in startRoutine.
const ClassInfo& Lesson::describe() {
    static const ClassInfo info = ClassBuilder<Lesson>("Lesson")
                                      .field<&Lesson::missing>("missing", FieldKind::Object)
                                      .operation<&Lesson::next>("next")
                                      .operation<&Lesson::fumble>("fumble")
                                      .operation<&Lesson::saveName>("saveName")
                                      .routine<&Lesson::intro>("intro")
                                      .build();
    return info;
}

void Lesson::onStart() {
    // Levels count from zero and run ten to a mode, so level 12 is shown as 3.
    if (Object* label = need(levelno))
        label->get<Label>()->setText(std::to_string(FixtureState::level % 10 + 1));
    startRoutine("intro");
}

Routine Lesson::intro() {
    co_await wait(7.0);
    // The panel is looked up again after each wait, not kept across it. It shows from 7 s to 9 s,
    // and the last wait keeps the routine running until 109 s.
    if (Object* panel = need(objectpanl)) panel->show();
    co_await wait(2.0);
    if (Object* panel = need(objectpanl)) panel->hide();
    co_await wait(100.0);
}

void Lesson::next(int step) {
    // The static is changed before the scene is left, so the next lesson to start reads the new
    // level.
    FixtureState::level += step;
    engine().store().setInt("coins", engine().store().getInt("coins") + 500);
    engine().loadScene("menu");
}

void Lesson::saveName() {
    if (Object* field = need(nameField)) engine().store().setString("name", field->get<InputField>()->text());
    // Saves even when the name field cannot be found.
    engine().store().save();
}

const ClassInfo& Finish::describe() {
    static const ClassInfo info = ClassBuilder<Finish>("Finish").build();
    return info;
}

void Finish::onTriggerEntered(Object& other) {
    // An entry by an object without the Player tag is recorded too, as 0, and also uses up the
    // trigger.
    engine().store().setInt("finished", other.tag() == "Player" ? 1 : 0);
    object().destroy();
}

const SharedStatics& fixtureStatics() {
    static const SharedStatics statics(
        {SharedStatics::intField<&FixtureState::level>("fixture.level"),
         SharedStatics::boolField<&FixtureState::homecal>("fixture.homecal")},
        [] {
            // The reset repeats the initial values above; the two must stay equal.
            FixtureState::level = 0;
            FixtureState::homecal = false;
        });
    return statics;
}

// Holds the address of the statics, which is valid for the whole program because they are a
// function-local static.
ScenarioGame fixtureGame() {
    return {&fixtureStatics(),
            [](Object& vehicle, double) -> Status {
                return Error{vehicle.path() + " has no vehicle controller to set a speed on"};
            },
            [](Engine& engine) { return engine.loadSceneNow("lesson"); }};
}

void useFixtureScenes(Engine& engine) {
    registerUiClasses(ClassRegistry::shared());
    ClassRegistry::shared().add<Lesson>();
    ClassRegistry::shared().add<Finish>();
    engine.setSceneBuilder([](std::string_view name, Scene& scene) -> Status {
        if (name == "lesson") {
            buildLesson(scene);
            return {};
        }
        if (name == "menu") {
            scene.create("Title").add<Label>();
            return {};
        }
        return Error{"no scene called " + std::string(name)};
    });
}

}  // namespace velorin::testing
