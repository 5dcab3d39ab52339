/*
 * Describes three small classes to the engine by binding text names to their members, then adds
 * them to the shared class registry together with the ui classes. Each description is a
 * function-local static, built on the first call and handed out by reference afterwards.
 */
#include "test_classes.h"

#include "platform/ui/ui.h"

namespace velorin::testing {

const ClassInfo& Crate::describe() {
    static const ClassInfo info = ClassBuilder<Crate>("Crate")
                                      .field<&Crate::weight>("weight", FieldKind::Int)
                                      .field<&Crate::mass>("mass", FieldKind::Float)
                                      .field<&Crate::fragile>("fragile", FieldKind::Bool)
                                      .field<&Crate::label>("label", FieldKind::String)
                                      .field<&Crate::codes>("codes", FieldKind::IntList)
                                      .field<&Crate::curve>("curve", FieldKind::FloatList)
                                      .field<&Crate::words>("words", FieldKind::StringList)
                                      .build();
    return info;
}

// The trailing true makes door a required reference; rooms and crate leave that argument out. The
// operations leave their mark in Keeper::opened: open stores 0, openAt stores its argument, and -1
// means neither has run.
const ClassInfo& Keeper::describe() {
    static const ClassInfo info =
        ClassBuilder<Keeper>("Keeper")
            .field<&Keeper::door>("door", FieldKind::Object, 0, true)
            .field<&Keeper::rooms>("rooms", FieldKind::ObjectList)
            .component<&Keeper::crate>("crate")
            // Spelt out as game code does, to show the binder follows from the member's type.
            .field<&Keeper::sign>("sign", FieldKind::Component, 0, false, "label")
            .operation<&Keeper::open>("open")
            .operation<&Keeper::openAt>("openAt")
            .build();
    return info;
}

// The 2 is the minimum length of cars.
const ClassInfo& Convoy::describe() {
    static const ClassInfo info =
        ClassBuilder<Convoy>("Convoy").field<&Convoy::cars>("cars", FieldKind::ObjectList, 2).build();
    return info;
}

void registerTestClasses() {
    ClassRegistry& registry = ClassRegistry::shared();
    registry.add<Crate>();
    registry.add<Keeper>();
    registry.add<Convoy>();
    registerUiClasses(registry);
}

}  // namespace velorin::testing
