#pragma once

// A fresh engine and fresh shared statics for the garage tests, with scenes built by a function
// the test sets, and small ways to make the objects and labels that garages drive.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/shared_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "testing/scene_steps.h"

class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        engine.setSceneBuilder([this](std::string_view name, velorin::Scene& scene) {
            build(name, scene);
            return velorin::Status{};
        });
    }
    void TearDown() override { resetSharedState(); }

    /// Loads the scene and runs its first frame, so that behaviours have started.
    void start(std::string_view name = "mainmenu") {
        ASSERT_TRUE(engine.loadSceneNow(name).ok());
        engine.runFrame();
    }
    /// Runs frames until `seconds` of game time have passed.
    void runFor(double seconds) { velorin::testing::runFor(engine, seconds); }

    /// `count` objects under `parent` named "0", "1", ..., each shown or hidden as asked.
    static std::vector<velorin::ObjectRef> makeList(velorin::Scene& scene, velorin::Object& parent,
                                                    int count, bool shown) {
        std::vector<velorin::ObjectRef> list;
        for (int n = 0; n < count; ++n) {
            velorin::Object& entry = scene.create(std::to_string(n), &parent);
            entry.setShown(shown);
            list.emplace_back(&entry);
        }
        return list;
    }
    /// A hidden object called `name` under `parent`.
    static velorin::ObjectRef makeHidden(velorin::Scene& scene, velorin::Object& parent,
                                         std::string name) {
        velorin::Object& object = scene.create(std::move(name), &parent);
        object.hide();
        return &object;
    }
    /// A label on a new object called `name` under `parent`.
    static velorin::ComponentRef<velorin::Label> makeLabel(velorin::Scene& scene,
                                                           velorin::Object& parent,
                                                           std::string name) {
        return &scene.create(std::move(name), &parent).add<velorin::Label>();
    }
    /// Whether the object at `path` is shown in the hierarchy.
    bool shown(std::string_view path) {
        velorin::Object* object = engine.scene()->find(path);
        return object && object->active();
    }
    /// The text of the label at `path`.
    std::string text(std::string_view path) {
        velorin::Object* object = engine.scene()->find(path);
        velorin::Label* label = object ? object->get<velorin::Label>() : nullptr;
        return label ? label->text() : "<no label at " + std::string(path) + ">";
    }
    /// The names of the entries of the list at `path` that are shown, as "0,2".
    std::string shownEntries(std::string_view path) {
        velorin::Object* list = engine.scene()->find(path);
        if (!list) return "<nothing at " + std::string(path) + ">";
        std::string names;
        for (velorin::Object* entry : list->children())
            if (entry->active()) names += (names.empty() ? "" : ",") + entry->name();
        return names;
    }

    std::function<void(std::string_view, velorin::Scene&)> build = [](auto, auto&) {};
    velorin::Engine engine;
};
