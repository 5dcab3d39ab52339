/*
 * Looks up a component class's routines, operations and fields by name, and words the problems its
 * load-time check finds.
 */
#include "platform/engine/class_info.h"

#include <algorithm>

namespace velorin {

namespace {
// Scans in declaration order, so the first of two equal names wins. The result points into the
// vector and is valid only while that vector stays unchanged.
template <class Entry>
const Entry* findByName(const std::vector<Entry>& entries, std::string_view name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}
}  // namespace

std::string CheckProblem::text(std::string_view className) const {
    std::string said(className);
    if (!field.empty()) said += "." + field;
    return said + ": " + what;
}

const RoutineEntry* ClassInfo::findRoutine(std::string_view routine) const {
    return findByName(routines, routine);
}

const OperationEntry* ClassInfo::findOperation(std::string_view operation) const {
    return findByName(operations, operation);
}

const FieldEntry* ClassInfo::findField(std::string_view field) const {
    return findByName(fields, field);
}

}  // namespace velorin
