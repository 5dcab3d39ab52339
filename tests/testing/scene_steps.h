#pragma once

// Steps a test takes on components and engines as a scene file and the frame loop would.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace velorin::testing {

/// Sets the scene-bound field `field` of `component` through its class's field table, as a
/// scene file would; a class without that field fails the test.
template <class Value>
void setField(Component& component, std::string_view field, Value value) {
    const FieldEntry* entry = component.classInfo().findField(field);
    if (!entry) {
        ADD_FAILURE() << component.typeName() << " has no field " << field;
        return;
    }
    *static_cast<Value*>(entry->address(component)) = std::move(value);
}

/// Runs frames until the game clock reads `seconds`.
inline void runUntil(Engine& engine, double seconds) {
    const Ticks end = secondsToTicks(seconds);
    while (engine.clock().now() < end) engine.runFrame();
}

/// Runs frames until `seconds` more of game time have passed.
inline void runFor(Engine& engine, double seconds) {
    const Ticks end = engine.clock().now() + secondsToTicks(seconds);
    while (engine.clock().now() < end) engine.runFrame();
}

}  // namespace velorin::testing
