/*
 * Runs a behaviour's routines and reports authoring mistakes found while it plays. The routines
 * live in the scene's scheduler, which starts, stops and counts them by behaviour and name.
 * Failure messages all pass through reportFieldError, which puts the object's path, the class and
 * any field in front before the engine records them.
 */
#include "platform/engine/behaviour.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

void Behaviour::startRoutine(std::string_view name) {
    // The lookup comes before the active check, so a wrong name is reported even when the object
    // is inactive.
    const RoutineEntry* entry = classInfo().findRoutine(name);
    if (!entry) {
        reportAuthoringError("no routine named \"" + std::string(name) + "\"");
        return;
    }
    if (!object().active()) return;
    Engine& e = engine();
    e.scene()->routines().start(*this, entry->name, entry->make(*this), e.clock().now(),
                                e.frame());
}

void Behaviour::startRoutine(Routine routine) {
    // A routine cannot run on an object outside the active hierarchy: it would end at once.
    if (!object().active()) return;
    Engine& e = engine();
    e.scene()->routines().start(*this, {}, std::move(routine), e.clock().now(), e.frame());
}

void Behaviour::stopRoutine(std::string_view name) {
    object().scene().routines().stop(*this, name);
}

std::size_t Behaviour::runningRoutines(std::string_view name) const {
    return object().scene().routines().runningCount(*this, name);
}

void Behaviour::activeChanged() {
    if (active()) {
        onEnable();
        return;
    }
    // Switching off only this behaviour leaves its routines running; they stop when the object
    // itself is inactive, and then before onDisable runs.
    if (!object().active()) object().scene().routines().stopAll(*this);
    onDisable();
}

// Matches by address, so the caller must pass the field itself; a copy of it gives "?".
std::string_view Behaviour::fieldName(const void* address) const {
    for (const FieldEntry& field : classInfo().fields)
        if (field.address(const_cast<Behaviour&>(*this)) == address) return field.name;
    return "?";
}

void Behaviour::reportAuthoringError(std::string_view what) const {
    reportFieldError({}, what);
}

void Behaviour::reportFieldError(std::string_view field, std::string_view what) const {
    std::string where = object().path() + ": " + std::string(classInfo().name);
    if (!field.empty()) where += "." + std::string(field);
    engine().reportAuthoringError(where, what);
}

Object* Behaviour::need(const ObjectRef& field) const {
    if (Object* object = field.get()) return object;
    reportFieldError(fieldName(&field), "refers to no object");
    return nullptr;
}

// Asking a list of 3 for entry 3 reports "has no entry 3 (it has 3)", while an empty entry 1 is
// blamed as the field's name followed by "[1]".
Object* Behaviour::need(const std::vector<ObjectRef>& field, int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < field.size())
        if (Object* object = field[static_cast<std::size_t>(index)].get()) return object;
    // Only a failure looks the field's name up in the class table.
    const std::string_view name = fieldName(&field);
    if (index < 0 || static_cast<std::size_t>(index) >= field.size()) {
        reportFieldError(name, "has no entry " + std::to_string(index) + " (it has " +
                                   std::to_string(field.size()) + ")");
        return nullptr;
    }
    std::string entry(name);
    entry += '[';
    entry += std::to_string(index);
    entry += ']';
    reportFieldError(entry, "refers to no object");
    return nullptr;
}

}  // namespace velorin
