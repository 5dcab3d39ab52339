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

class EventLines : public velorin::EventSink {
public:
    void record(std::string_view event, std::span<const velorin::EventField> fields) override {
        std::string line(event);
        for (const velorin::EventField& field : fields) {
            line += ' ';
            std::visit([&](const auto& v) { append(line, v); }, field.value);
        }
        lines.push_back(std::move(line));
    }
    /// The lines of one kind of event, without the kind ("advert" gives "show_interstitial").
    std::vector<std::string> of(std::string_view event) const {
        std::vector<std::string> found;
        const std::string prefix = std::string(event) + " ";
        for (const std::string& line : lines)
            if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
        return found;
    }
    std::vector<std::string> lines;

private:
    static void append(std::string& line, std::string_view v) { line += v; }
    static void append(std::string& line, bool v) { line += v ? "true" : "false"; }
    static void append(std::string& line, std::int64_t v) { line += std::to_string(v); }
    static void append(std::string& line, double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.pop_back();
        line += text;
    }
};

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
    void runUntil(double seconds) {
        while (engine.clock().seconds() + 1e-9 < seconds) engine.runFrame();
    }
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
