#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/math.h"

namespace velorin {

class Component;
class Scene;

/// A line of a content file, by its index in the library's file table.
struct SourcePlace {
    std::int32_t file = 0;
    int line = 0;
};

/// An object of the scene by its index in the blueprint; -1 is no object.
struct ObjectLink {
    std::int32_t index = -1;
};

/// An object path as a scene file wrote it, before the whole tree is known; empty is null.
struct PathRef {
    std::string path;
    int line = 0;
};

/// A field's value from a scene file: plain values as they are bound, references as objects
/// of the blueprint (paths only while the scene is being read).
using FieldValue = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<float>,
                                std::vector<std::string>, ObjectLink, std::vector<ObjectLink>,
                                std::vector<PathRef>>;

/// One field a scene file sets on a component.
struct FieldSetting {
    const FieldEntry* field;
    SourcePlace place;
    FieldValue value;
};

/// One component of an object, with the fields the scene sets.
struct ComponentPlan {
    const ClassInfo* info;
    SourcePlace place;
    std::vector<FieldSetting> fields;

    /// The setting of `field`, or null when the scene leaves it at its default.
    const FieldSetting* find(std::string_view field) const;
};

/// One object as it will be created; parents come before their children.
struct ObjectPlan {
    std::string name;
    std::string tag;
    std::int32_t parent = -1;
    bool shown = true;
    Vec3 position;
    Quat rotation;
    std::vector<ComponentPlan> components;
};

/// A checked scene, ready to be built into the engine's Scene as often as it is loaded.
struct SceneBlueprint {
    std::vector<ObjectPlan> objects;

    /// Creates every object and component in `scene` and binds their fields; returns the
    /// components made, in plan order.
    std::vector<Component*> build(Scene& scene) const;
};

}  // namespace velorin
