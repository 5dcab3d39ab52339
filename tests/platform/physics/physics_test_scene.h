#pragma once

// Scenes built in C++ for the tests of the physics-backed packages, run at a chosen frame rate.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "testing/scene_steps.h"

namespace velorin::testing {

/// Loads a scene made by `build` into `engine` and brings it live.
inline void loadTestScene(Engine& engine, std::function<void(Scene&)> build) {
    engine.setSceneBuilder([build = std::move(build)](std::string_view, Scene& scene) {
        build(scene);
        return Status{};
    });
    const Status loaded = engine.loadSceneNow("test");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
}

/// Sets the frame rate the engine runs at.
inline void setFrameRate(Engine& engine, int framesPerSecond) {
    engine.clock().setFrameTime(kTicksPerSecond / framesPerSecond);
}

/// Sets the three size fields of a box component.
inline void setBoxSize(Component& component, Vec3 size) {
    setField(component, "sizeX", size.x);
    setField(component, "sizeY", size.y);
    setField(component, "sizeZ", size.z);
}

/// A flat static ground, `size` metres square, whose top is at y = 0.
inline Object& addGround(Scene& scene, float size = 2000) {
    Object& ground = scene.create("ground");
    ground.setWorldPosition({0, -0.5f, 0});
    setBoxSize(ground.add<BoxCollider>(), {size, 1, size});
    return ground;
}

}  // namespace velorin::testing
