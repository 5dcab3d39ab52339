#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"

namespace velorin {

/// The component classes (behaviours and engine components) that scenes may name.
class ClassRegistry {
public:
    /// The registry of the process.
    static ClassRegistry& shared();

    /// Registers a class; a second class of the same name replaces nothing and returns false.
    bool add(const ClassInfo& info);
    /// Registers component class T, which must have a static `describe()` returning its info.
    template <class T>
    bool add() { return add(T::describe()); }
    /// The class called `name`, or null.
    const ClassInfo* find(std::string_view name) const;
    /// A new component of class `name`, or null when it is unknown.
    std::unique_ptr<Component> create(std::string_view name) const;

    /// Adds a load-time check that every component passes besides its class's own (a room
    /// that knows more of a scene than a class does: a rule marker must stand on a road).
    void addCheck(ComponentCheck check);
    /// The first problem of `component`'s own class check and then of the added checks.
    CheckResult check(const Component& component) const;

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
    std::vector<ComponentCheck> checks_;
};

}  // namespace velorin
