#pragma once

// A fresh engine with the front end's classes, scenes built by a function the test sets, and
// every event kept as a short line ("show menupanl", "advert show_interstitial").

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/frontend/frontend_classes.h"
#include "game/progress/shared_state.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "testing/event_recorder.h"
#include "testing/scene_steps.h"

using EventLines = velorin::testing::EventRecorder;

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        registerFrontendClasses(registry);
        engine.setSceneBuilder([this](std::string_view name, velorin::Scene& scene) {
            build(name, scene);
            return velorin::Status{};
        });
        engine.setEventSink(&events);
    }
    void TearDown() override {
        engine.setEventSink(nullptr);
        resetSharedState();
    }
    /// Attaches a new component of the registered class T, as a scene file would.
    template <class T>
    T& attach(velorin::Object& object) {
        return object.add<T>();
    }
    /// Runs frames until game time reaches `seconds`.
    void runUntil(double seconds) { velorin::testing::runUntil(engine, seconds); }
    /// True when the object at `path` is active in the scene.
    bool shown(std::string_view path) {
        velorin::Object* object = engine.scene()->find(path);
        EXPECT_NE(object, nullptr) << path;
        return object && object->active();
    }

    std::function<void(std::string_view, velorin::Scene&)> build = [](auto, auto&) {};
    velorin::ClassRegistry registry;
    velorin::Engine engine;
    EventLines events;
};
