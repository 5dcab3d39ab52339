#pragma once

#include <string_view>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class Behaviour;
class Component;
class Object;

/// A behaviour operation that a widget calls, spelt "Class.operation" in scene files and found
/// on the component of that class on the widget's target object.
class OperationCall {
public:
    /// Looks `call` up on `target`; the error says what the scene author left out or misspelt.
    static Result<OperationCall> resolve(const Object* target, std::string_view call);
    /// Checks a widget's binding, held in its field `field`, at load time.
    static CheckResult check(std::string_view field, const ObjectRef& target, std::string_view call);
    /// Calls the bound operation with `arg`, or reports the broken binding once.
    static void run(const Component& widget, std::string_view field, const ObjectRef& target,
                    std::string_view call, int arg);

    /// Calls the operation; `arg` is dropped when it takes none.
    void invoke(int arg) const;

private:
    OperationCall(Behaviour& behaviour, const OperationEntry& operation)
        : behaviour_(&behaviour), operation_(&operation) {}

    Behaviour* behaviour_;
    const OperationEntry* operation_;
};

}  // namespace velorin
