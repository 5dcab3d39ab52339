/*
 * Binds the text "Class.operation" to a behaviour on a target object and calls it. Both check, at
 * load time, and run, at the moment of use, go through resolve, so they accept the same bindings
 * and word their errors alike. They differ in what they do with a failure: check returns it, run
 * reports it to the engine.
 */
#include "platform/ui/operation_call.h"

#include <algorithm>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "button.call" for the `call` field of a button.
std::string fieldLabel(const Component& widget, std::string_view field) {
    return std::string(widget.typeName()) + "." + std::string(field);
}

}  // namespace

// The result points into the target's behaviour without owning it, so it must not outlive that
// component; run resolves and invokes at once.
Result<OperationCall> OperationCall::resolve(const Object* target, std::string_view call) {
    const auto dot = call.find('.');
    // Both halves must be non-empty. "gameplay.pause" has its dot at 8 and splits into "gameplay"
    // and "pause"; ".pause" fails with dot 0, and "gameplay." because 8 + 1 is its size. Text with
    // a second dot splits at the first.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size())
        return Error{quoted(call) + " should read Class.operation, e.g. gameplay.pause"};
    const std::string_view className = call.substr(0, dot);
    const std::string_view operationName = call.substr(dot + 1);
    if (!target) return Error{"has no target object to call " + quoted(call) + " on"};
    const auto components = target->components();
    // The first component of the class wins; a second one of the same class on the target is not
    // reached.
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const auto& c) { return c->typeName() == className; });
    const std::string onTarget = std::string(className) + " (target " + target->path() + ")";
    if (found == components.end()) return Error{"no component of class " + onTarget};
    // Only behaviours carry operations; any other component of that name has none.
    auto* behaviour = dynamic_cast<Behaviour*>(found->get());
    const OperationEntry* operation =
        behaviour ? behaviour->classInfo().findOperation(operationName) : nullptr;
    if (!operation) return Error{"no operation " + quoted(operationName) + " on class " + onTarget};
    return OperationCall(*behaviour, *operation);
}

CheckResult OperationCall::check(std::string_view field, const ObjectRef& target,
                                 std::string_view call) {
    const Result<OperationCall> resolved = resolve(target.get(), call);
    if (resolved) return {};
    return CheckProblem{std::string(field), resolved.error().message};
}

void OperationCall::run(const Component& widget, std::string_view field, const ObjectRef& target,
                        std::string_view call, int arg) {
    const Result<OperationCall> resolved = resolve(target.get(), call);
    if (!resolved) {
        widget.engine().reportAuthoringError(
            widget.object().path() + ": " + fieldLabel(widget, field), resolved.error().message);
        return;
    }
    resolved->invoke(arg);
}

void OperationCall::invoke(int arg) const { operation_->call(*behaviour_, arg); }

}  // namespace velorin
