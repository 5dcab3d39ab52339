/*
 * Works out when a component is active and tells it of each change.
 */
#include "platform/engine/component.h"

#include "platform/engine/class_info.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

std::string_view Component::typeName() const { return classInfo().name; }

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshActive();
}

void Component::wake() {
    if (awake_) return;
    // Set before attached() runs, so a nested wake cannot call it twice.
    awake_ = true;
    attached();
}

void Component::refreshActive() {
    const bool active = enabled_ && object_->active() && object_->scene().live();
    if (active == active_) return;
    // Stored first, so activeChanged() already sees the new state through active().
    active_ = active;
    activeChanged();
}

}  // namespace velorin
