#pragma once

// A fresh engine and fresh shared statics for the progress tests, with scenes built by a
// function the test sets and every store write recorded as "key=value".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/progress_classes.h"
#include "game/progress/shared_state.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

class StoreWrites : public velorin::EventSink {
public:
    void record(std::string_view event, std::span<const velorin::EventField> fields) override {
        if (event != "store" || fields.size() != 3) return;
        const auto* key = std::get_if<std::string_view>(&fields[0].value);
        const auto* value = std::get_if<std::int64_t>(&fields[2].value);
        lines.push_back(std::string(key ? *key : "?") + "=" +
                        (value ? std::to_string(*value) : std::string("?")));
    }
    std::vector<std::string> lines;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        registerProgressClasses(registry);
        engine.setSceneBuilder([this](std::string_view name, velorin::Scene& scene) {
            build(name, scene);
            return velorin::Status{};
        });
        engine.setEventSink(&storeWrites);
    }
    void TearDown() override {
        engine.setEventSink(nullptr);
        resetSharedState();
    }
    /// Attaches a new component of the registered class `name`, as a scene file would.
    void attach(velorin::Object& object, std::string_view name) {
        auto component = registry.create(name);
        ASSERT_NE(component, nullptr) << name;
        object.attach(std::move(component));
    }
    /// Loads a scene through the engine's end of frame, as the game does.
    void loadThroughFrame(std::string_view name) {
        engine.loadScene(name);
        engine.runFrame();
    }

    std::function<void(std::string_view, velorin::Scene&)> build = [](auto, auto&) {};
    velorin::ClassRegistry registry;
    velorin::Engine engine;
    StoreWrites storeWrites;
};
