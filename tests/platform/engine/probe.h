#pragma once

// Small behaviours that write what happens to them into a shared log, for the engine's tests.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin::testing {

/// Everything the probes saw, in order, as "name:hook".
inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

/// A behaviour that logs every hook under a label.
class Probe : public BehaviourClass<Probe> {
public:
    static const ClassInfo& describe();

    std::string label = "probe";
    std::vector<ObjectRef> targets;
    int counter = 0;
    /// A routine to start from onStart, as scene-start code does.
    std::string startWith;

    void bump() { ++counter; }
    void bumpBy(int amount) { counter += amount; }

    /// Waits 7 s, then 2 s, logging each step with the game time.
    Routine timeline();
    /// Logs at start and after 1 s.
    Routine blink();
    /// Waits 0 s forever, logging each resume.
    Routine everyFrame();
    /// Hides its own object in its first step, then would log after 1 s.
    Routine hideSelf();

protected:
    void onAwake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void onDisable() override { log("disable"); }
    void onStart() override {
        log("start");
        if (!startWith.empty()) startRoutine(startWith);
    }
    void onFrame() override { log("frame"); }
    void onPhysicsStep() override { log("physics"); }
    void onLateFrame() override { log("late"); }
    void onTriggerEntered(Object& other) override { log("trigger " + other.name()); }

public:
    /// Records one line; hooks chosen by `quiet` stay out of the log.
    void log(const std::string& what);
    std::vector<std::string> quiet;
};

/// Makes a fresh engine whose scenes are built by `build`, and clears the hook log.
template <class Build>
Engine& freshEngine(Engine& engine, Build build) {
    hookLog().clear();
    ClassRegistry::shared().add<Probe>();
    engine.setSceneBuilder([build](std::string_view name, Scene& scene) -> Status {
        build(name, scene);
        return {};
    });
    return engine;
}

}  // namespace velorin::testing
