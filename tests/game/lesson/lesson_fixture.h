#pragma once

// A lesson scene built in C++ from the lesson controller's own field table: every object field
// is an object named after the field, every list a parent holding entries "0", "1"...; vehicle
// slots carry the vehicle package and every event the game sends is kept as a line with its time.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/mainmenu.h"
#include "game/garage/VehicleSelection.h"
#include "game/lesson/gameplay.h"
#include "game/progress/shared_state.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/label.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "testing/event_recorder.h"


class LessonTest : public ::testing::Test {
protected:
    static constexpr const char* kController = "GameManager";

    void SetUp() override {
        resetSharedState();
        engine.setSceneBuilder([this](std::string_view name, velorin::Scene& scene) {
            if (name == "gameplay") build(scene);
            return velorin::Status{};
        });
        engine.setEventSink(&trace);
    }
    void TearDown() override {
        engine.setEventSink(nullptr);
        resetSharedState();
    }

    /// Loads the lesson scene at level number `n` and runs its first frame (the set-up).
    void startLesson(int n) {
        mainmenu::levlno = n;
        const velorin::Status loaded = engine.loadSceneNow("gameplay");
        ASSERT_TRUE(loaded.ok());
        setUpFrom = trace.events.size();
        // Starts run at the top of the frame, before the clock moves on.
        startTime = engine.clock().seconds();
        engine.runFrame();
        afterFirstFrame = trace.events.size();
    }
    gameplay& controller() { return *engine.scene()->find(kController)->get<gameplay>(); }
    velorin::Object& find(std::string_view path) {
        velorin::Object* object = engine.scene()->find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    /// Calls a command of the controller as its button would.
    void press(std::string_view operation) {
        const velorin::OperationEntry* entry = gameplay::describe().findOperation(operation);
        ASSERT_NE(entry, nullptr) << operation;
        entry->call(controller(), 0);
    }
    /// Runs frames until `seconds` of game time after the set-up.
    void runFor(double seconds) {
        const velorin::Ticks end =
            velorin::secondsToTicks(startTime + seconds) - engine.clock().frameTime() / 2;
        while (engine.clock().now() < end) engine.runFrame();
    }

    velorin::Engine engine;
    velorin::testing::EventRecorder trace{engine};
    std::size_t setUpFrom = 0;
    std::size_t afterFirstFrame = 0;
    double startTime = 0;
    /// Entries of a list field, where a test wants fewer than the class asks for.
    std::map<std::string, std::size_t> listSizes;
    /// Objects shown in the scene as loaded; every other field object starts hidden.
    std::set<std::string> shownAtLoad;

private:
    static constexpr std::size_t kListEntries = 40;

    void build(velorin::Scene& scene) {
        velorin::Object& holder = scene.create(kController);
        gameplay& lesson = holder.add<gameplay>();
        for (const velorin::FieldEntry& field : gameplay::describe().fields) {
            void* address = field.address(lesson);
            switch (field.kind) {
                case velorin::FieldKind::Object:
                    *static_cast<velorin::ObjectRef*>(address) = &object(scene, field.name);
                    break;
                case velorin::FieldKind::ObjectList:
                    *static_cast<std::vector<velorin::ObjectRef>*>(address) =
                        list(scene, field.name);
                    break;
                case velorin::FieldKind::Component: {
                    // The labels, and the indicator's tick, bound as a scene file binds them.
                    velorin::Object& made = scene.create(std::string(field.name));
                    if (field.componentType == "audiosource")
                        made.add<velorin::AudioSource>();
                    else
                        made.add<velorin::Label>();
                    field.bindComponent(address, &made);
                    break;
                }
                case velorin::FieldKind::StringList:
                    *static_cast<std::vector<std::string>*>(address) = texts(field.name);
                    break;
                default:
                    FAIL() << "unexpected field kind of " << field.name;
            }
        }
    }
    velorin::Object& object(velorin::Scene& scene, std::string_view name) {
        velorin::Object& made = scene.create(std::string(name));
        made.setShown(shownAtLoad.contains(std::string(name)));
        static const std::set<std::string_view> turnMarkers = {
            "Null", "Null4", "Null6", "Null7", "Null8", "right", "right1", "right2"};
        if (turnMarkers.contains(name)) scene.create("arrow", &made);
        if (name == "vhpcam") {
            auto& camera = made.add<velorin::ChaseCamera>();
            // Not the lesson's own values, so that setting them shows in the trace.
            camera.setView(4, 12);
        }
        if (name == "start1") made.setWorldPosition({-7, 0, 3});
        if (name == "start2") made.setWorldPosition({-9, 0, 6});
        return made;
    }
    std::size_t entries(std::string_view name) const {
        const auto size = listSizes.find(std::string(name));
        return size != listSizes.end() ? size->second : kListEntries;
    }
    std::vector<velorin::ObjectRef> list(velorin::Scene& scene, std::string_view name) {
        velorin::Object& parent = scene.create(std::string(name));
        std::vector<velorin::ObjectRef> refs;
        for (std::size_t k = 0; k < entries(name); ++k) {
            velorin::Object& entry = scene.create(std::to_string(k), &parent);
            entry.setShown(shownAtLoad.contains(entry.path()));
            if (name == "car") {
                entry.add<velorin::RigidBody>();
                entry.add<velorin::VehicleController>();
            }
            if (name == "startposin") {
                const float along = 400.0f * static_cast<float>(k);
                entry.setWorldPosition({along, 0.6f, 10});
                entry.setWorldRotation(velorin::axisAngle({0, 1, 0}, static_cast<float>(k)));
            }
            refs.emplace_back(&entry);
        }
        return refs;
    }
    std::vector<std::string> texts(std::string_view name) const {
        std::vector<std::string> made;
        for (std::size_t k = 0; k < entries(name); ++k)
            made.push_back(std::string(name) + " " + std::to_string(k));
        return made;
    }
};
