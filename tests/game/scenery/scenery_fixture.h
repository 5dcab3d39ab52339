#pragma once

// A fresh engine for the scenery tests, with scenes built by a function the test sets and a
// frame rate the test chooses.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneBuilder([this](std::string_view name, velorin::Scene& scene) {
            build(name, scene);
            return velorin::Status{};
        });
    }

    /// Loads the scene; behaviours start with the first frame.
    void load() { ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok()); }
    /// Runs the game at `framesPerSecond` from now on.
    void setFrameRate(int framesPerSecond) {
        engine.clock().setFrameTime(velorin::kTicksPerSecond / framesPerSecond);
    }
    /// Runs `count` frames.
    void runFrames(int count) {
        for (int n = 0; n < count; ++n) engine.runFrame();
    }
    /// The object at `path` of the loaded scene, or null.
    velorin::Object* find(std::string_view path) { return engine.scene()->find(path); }

    std::function<void(std::string_view, velorin::Scene&)> build = [](auto, auto&) {};
    velorin::Engine engine;
};

/// The angle in degrees between two rotations, 0 when they are the same; accurate for small
/// angles, where an arc cosine of floats is not.
inline double degreesBetween(velorin::Quat a, velorin::Quat b) {
    const velorin::Quat d = velorin::inverse(a) * b;
    const double sine = std::sqrt(double{d.x} * d.x + double{d.y} * d.y + double{d.z} * d.z);
    return 2.0 * std::atan2(sine, std::abs(double{d.w})) * 180.0 / 3.14159265358979;
}
