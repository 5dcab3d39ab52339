/*
 * Maps class names to their descriptions, makes components from them, and runs the load-time
 * checks on built components.
 */
#include "platform/engine/class_registry.h"

#include <algorithm>

#include "platform/engine/behaviour.h"

namespace velorin {

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::add(const ClassInfo& info) {
    // Only the name is copied; the map keeps a pointer to info, which must therefore outlive the
    // registry.
    return classes_.emplace(std::string(info.name), &info).second;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
    const ClassInfo* info = find(name);
    return info ? info->create() : nullptr;
}

void ClassRegistry::addCheck(ComponentCheck check) {
    // Checks are compared as function pointers, so adding the same one twice runs it once.
    if (std::find(checks_.begin(), checks_.end(), check) == checks_.end()) checks_.push_back(check);
}

CheckResult ClassRegistry::check(const Component& component) const {
    if (const ComponentCheck own = component.classInfo().check) {
        if (CheckResult checked = own(component); !checked) return checked;
    }
    for (const ComponentCheck added : checks_)
        if (CheckResult checked = added(component); !checked) return checked;
    return {};
}

}  // namespace velorin
