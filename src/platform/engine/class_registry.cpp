#include "platform/engine/class_registry.h"

#include "platform/engine/behaviour.h"

namespace velorin {

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::add(const ClassInfo& info) {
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

}  // namespace velorin
