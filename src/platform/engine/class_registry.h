#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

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

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace velorin
