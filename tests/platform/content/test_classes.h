#pragma once

// Small component classes for the loader's tests: one of every field kind, references of every
// kind, a required reference, a list with a minimum length and operations for buttons.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

namespace velorin::testing {

/// A component with one field of each plain kind.
class Crate : public ComponentClass<Crate> {
public:
    static const ClassInfo& describe();
    /// How many crates were ever made, to count the builds of a scene.
    static inline int made = 0;

    Crate() { ++made; }

    int weight = 0;
    float mass = 0;
    bool fragile = false;
    std::string label;
    std::vector<int> codes;
    std::vector<float> curve;
    std::vector<std::string> words;
};

/// A behaviour with references of every kind and two operations.
class Keeper : public BehaviourClass<Keeper> {
public:
    static const ClassInfo& describe();

    ObjectRef door;  // required
    std::vector<ObjectRef> rooms;
    ComponentRef<Crate> crate;
    ComponentRef<Label> sign;
    int opened = -1;

    void open() { opened = 0; }
    void openAt(int room) { opened = room; }
};

/// A component whose list needs at least two entries.
class Convoy : public ComponentClass<Convoy> {
public:
    static const ClassInfo& describe();

    std::vector<ObjectRef> cars;
};

/// Registers the test classes and the ui widgets.
void registerTestClasses();

}  // namespace velorin::testing
