#pragma once

// A lesson scene built in C++ for the rule checks: a lesson controller with four vehicle
// slots, `player` on the mode-1 vehicle with every field assigned to an object named after
// it under "Rules", and rule markers made on demand under "Route". Every event is recorded
// as "ev field field..." with the game time at which it happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/mainmenu.h"
#include "game/garage/VehicleSelection.h"
#include "game/lesson/gameplay.h"
#include "game/progress/shared_state.h"
#include "game/rules/player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/visual/animator.h"
#include "platform/visual/shape.h"
#include "testing/event_recorder.h"
#include "testing/scene_steps.h"

namespace rules_test {

using Event = velorin::testing::RecordedEvent;
using EventLog = velorin::testing::EventRecorder;

// Fields that the dispatcher fills with the marker it has just handled.
inline bool isRecorded(std::string_view field) {
    constexpr std::string_view kRecorded[] = {"Null1", "Null2",  "Null5", "spdbrk",
                                              "stpplp", "lightcube", "right1", "right",
                                              "DL",    "lightcube1", "right2"};
    return std::find(std::begin(kRecorded), std::end(kRecorded), field) != std::end(kRecorded);
}

// Objects a lesson scene shows from the start: the rows and sequences hide them.
inline bool startsShown(std::string_view field) {
    constexpr std::string_view kShown[] = {"gameplybtn", "seatbeltgreen", "seatbelt",
                                           "stopcub",    "arow",          "dpcube"};
    return std::find(std::begin(kShown), std::end(kShown), field) != std::end(kShown);
}

constexpr int kLevels = 40;
constexpr int kSlots = 4;
constexpr double kFrame = 1.0 / 60;

using velorin::testing::setField;

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        engine.setSceneBuilder([this](std::string_view, velorin::Scene& scene) {
            buildLesson(scene);
            return velorin::Status{};
        });
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
        engine.setEventSink(&log);
        engine.runFrame();  // scene start
        log.events.clear();
    }
    void TearDown() override {
        engine.setEventSink(nullptr);
        resetSharedState();
    }

    velorin::Scene& scene() { return *engine.scene(); }
    velorin::Object& find(std::string_view path) {
        velorin::Object* object = scene().find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    player& rules() { return *find("Lesson/car/1").get<player>(); }

    /// A rule marker with a box trigger, a shape and two hidden children, "first" and "second".
    velorin::Object& marker(std::string_view tag, std::string name = {}) {
        if (name.empty()) name = std::string(tag);
        velorin::Object& route = *scene().find("Route");
        velorin::Object& made = scene().create(name, &route);
        made.setTag(std::string(tag));
        made.add<velorin::BoxTrigger>();
        made.add<velorin::Shape>();
        // Authored hidden: making them is not an event of the lesson.
        const std::size_t logged = log.events.size();
        for (const char* child : {"first", "second"}) scene().create(child, &made).hide();
        log.events.resize(logged);
        return made;
    }
    /// The vehicle on slot 1 enters `target`, as the physics step reports it.
    void enter(velorin::Object& target) { engine.triggerEntered(find("Lesson/car/1"), target); }
    /// A fresh marker of `tag` entered at once.
    velorin::Object& enterNew(std::string_view tag) {
        velorin::Object& made = marker(tag);
        enter(made);
        return made;
    }
    /// Runs frames until `seconds` of game time have passed since now.
    void runFor(double seconds) { velorin::testing::runFor(engine, seconds); }
    /// Sets the speed of vehicle slot k; its body is out of the world so it keeps it.
    void setSpeed(int slot, float kmh) {
        find("Lesson/car/" + std::to_string(slot)).get<velorin::VehicleController>()
            ->setSpeedKmh(kmh);
    }
    /// Authoring errors reported by the rule checks.
    std::vector<std::string> rulesErrors() const {
        std::vector<std::string> out;
        for (const std::string& e : engine.authoringErrors())
            if (e.find("Lesson/car") != std::string::npos) out.push_back(e);
        return out;
    }

    velorin::Engine engine;
    EventLog log{engine};

private:
    void buildLesson(velorin::Scene& scene) {
        velorin::Object& lesson = scene.create("Lesson");
        auto& controller = lesson.add<gameplay>();
        controller.setEnabled(false);  // its set-up is the lesson room's; here only GM is used
        gameplay::GM = &controller;
        velorin::Object& music = scene.create("bgmusic", &lesson);
        setField(controller, "bgmusic", velorin::ObjectRef(&music));
        velorin::Object& cars = scene.create("car", &lesson);
        std::vector<velorin::ObjectRef> slots;
        for (int k = 0; k < kSlots; ++k) slots.emplace_back(&makeVehicle(scene, cars, k));
        setField(controller, "car", slots);
        scene.create("Route");
        makeRules(scene, *cars.child(1)->get<player>());
    }

    velorin::Object& makeVehicle(velorin::Scene& scene, velorin::Object& cars, int slot) {
        velorin::Object& vehicle = scene.create(std::to_string(slot), &cars);
        vehicle.setTag("Player");
        // Out of the world, the bodies keep the speeds the tests give them.
        vehicle.add<velorin::RigidBody>().setEnabled(false);
        vehicle.add<velorin::VehicleController>().setEnabled(false);
        if (slot == 1) vehicle.add<player>();
        return vehicle;
    }

    void makeRules(velorin::Scene& scene, player& rules) {
        velorin::Object& root = scene.create("Rules");
        for (const velorin::FieldEntry& field : rules.classInfo().fields) {
            const std::string name(field.name);
            if (field.kind == velorin::FieldKind::Object && !isRecorded(name)) {
                velorin::Object& made = scene.create(name, &root);
                made.setShown(startsShown(name));
                setField(rules, name, velorin::ObjectRef(&made));
            } else if (field.kind == velorin::FieldKind::ObjectList) {
                velorin::Object& list = scene.create(name, &root);
                std::vector<velorin::ObjectRef> entries;
                for (int i = 0; i < kLevels; ++i) {
                    velorin::Object& entry = scene.create(std::to_string(i), &list);
                    entry.setShown(name == "chracter");
                    entry.setLocalPosition({float(i), 0, float(2 * i)});
                    entries.emplace_back(&entry);
                }
                setField(rules, name, entries);
            }
        }
        auto& sound = scene.create("sound", &root).add<velorin::AudioSource>();
        setField(rules, "sound", velorin::ComponentRef<velorin::AudioSource>(&sound));
        auto& text = scene.create("remainingHitText", &root).add<velorin::Label>();
        setField(rules, "remainingHitText", velorin::ComponentRef<velorin::Label>(&text));
        auto& animator = scene.create("e1", &root).add<velorin::Animator>();
        setField(animator, "enabled", false);
        setField(rules, "e1", velorin::ComponentRef<velorin::Animator>(&animator));
        setField(rules, "newMaterial", std::string("dented"));
        setField(rules, "SpeedLimit", 40);
    }
};

}  // namespace rules_test
