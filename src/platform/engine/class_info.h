#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"

namespace velorin {

class Behaviour;
class Component;

/// A timed routine a behaviour class can start by name.
struct RoutineEntry {
    std::string_view name;
    Routine (*make)(Behaviour&);
};

/// A public operation a button can call, with no argument or one int.
struct OperationEntry {
    std::string_view name;
    void (*call)(Behaviour&, int);
    bool takesInt;
};

/// How a scene-bound field is filled from a scene file.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    IntList,      ///< std::vector<int>
    FloatList,    ///< std::vector<float> (curves as time/value pairs, for instance)
    StringList,   ///< std::vector<std::string>
    Object,       ///< ObjectRef
    ObjectList,   ///< std::vector<ObjectRef>
    Component,    ///< ComponentRef<T> to a component of the referenced object
};

/// One field of a behaviour class that a scene sets.
struct FieldEntry {
    std::string_view name;
    FieldKind kind;
    /// For FieldKind::Component, the component's type name as scene files spell it.
    std::string_view componentType;
    /// Whether a scene must fill it (references) or how many entries it needs (lists).
    bool required = false;
    std::size_t minCount = 0;
    /// The field's storage inside a component of the class.
    void* (*address)(Component&);
    /// For FieldKind::Component, points the ComponentRef at `address` to the matching component
    /// of `target` (or to nothing); false when `target` carries none.
    bool (*bindComponent)(void* field, Object* target) = nullptr;
};

/// What a component's load-time check found wrong.
struct CheckProblem {
    /// The scene-set field it blames, or empty when it blames the component as a whole.
    std::string field;
    /// What is wrong.
    std::string what;

    /// As the scene author reads it: "button.call: what", or "button: what" for the whole
    /// component of class `className`.
    std::string text(std::string_view className) const;
};

/// The outcome of a component's load-time check: nothing wrong, or the problem it found.
class [[nodiscard]] CheckResult {
public:
    CheckResult() = default;
    CheckResult(CheckProblem problem) : problem_(std::move(problem)) {}

    bool ok() const { return !problem_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The problem; only valid when !ok().
    const CheckProblem& problem() const { return *problem_; }

private:
    std::optional<CheckProblem> problem_;
};

/// A load-time check of a built component, run before its scene goes live.
using ComponentCheck = CheckResult (*)(const Component&);

/// What the engine knows of one component class (a behaviour or an engine component such as a
/// label or a trigger): how to make it, what scenes may bind, call and start on it.
struct ClassInfo {
    std::string_view name;
    std::unique_ptr<Component> (*create)();
    std::vector<FieldEntry> fields;
    std::vector<OperationEntry> operations;
    std::vector<RoutineEntry> routines;
    /// The class's own load-time check, or null when its components always pass.
    ComponentCheck check = nullptr;

    /// The routine called `name`, or null.
    const RoutineEntry* findRoutine(std::string_view routine) const;
    /// The operation called `name`, or null.
    const OperationEntry* findOperation(std::string_view operation) const;
    /// The field called `name`, or null.
    const FieldEntry* findField(std::string_view field) const;
};

namespace detail {
// Recognises ComponentRef<U> members, so that a field's binder follows from its type alone.
template <class Field>
struct ComponentRefTraits : std::false_type {};
template <class U>
struct ComponentRefTraits<ComponentRef<U>> : std::true_type {
    using Target = U;
};
}  // namespace detail

/// Builds the ClassInfo of component class T from member pointers, once, in T's source file:
///
///     const ClassInfo& gameplay::classInfo() const {
///         static const ClassInfo info = ClassBuilder<gameplay>("gameplay")
///             .field<&gameplay::pausepnl>("pausepnl", FieldKind::Object)
///             .operation<&gameplay::pause>("pause")
///             .routine<&gameplay::cam6>("cam6")
///             .build();
///         return info;
///     }
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string_view name) {
        info_.name = name;
        info_.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }

    /// Declares a scene-bound field.
    template <auto Member>
    ClassBuilder& field(std::string_view name, FieldKind kind, std::size_t minCount = 0,
                        bool required = false, std::string_view componentType = {}) {
        info_.fields.push_back(FieldEntry{
            name, kind, componentType, required, minCount,
            [](Component& c) -> void* { return &(static_cast<T&>(c).*Member); },
            componentBinder<Member>()});
        return *this;
    }

    /// Declares a scene-bound ComponentRef<U> field, naming U as its scenes spell it.
    template <auto Member>
    ClassBuilder& component(std::string_view name, bool required = false) {
        using Traits = detail::ComponentRefTraits<MemberType<Member>>;
        static_assert(Traits::value, "component() binds ComponentRef<U> members");
        return field<Member>(name, FieldKind::Component, 0, required,
                             Traits::Target::describe().name);
    }

    /// Declares a button operation taking no argument or one int (behaviours only).
    template <auto Member>
    ClassBuilder& operation(std::string_view name) {
        if constexpr (std::is_invocable_v<decltype(Member), T&, int>) {
            info_.operations.push_back(OperationEntry{
                name, [](Behaviour& b, int arg) { (static_cast<T&>(b).*Member)(arg); }, true});
        } else {
            info_.operations.push_back(OperationEntry{
                name, [](Behaviour& b, int) { (static_cast<T&>(b).*Member)(); }, false});
        }
        return *this;
    }

    /// Declares a routine that can be started by name (behaviours only).
    template <auto Member>
    ClassBuilder& routine(std::string_view name) {
        info_.routines.push_back(
            RoutineEntry{name, [](Behaviour& b) { return (static_cast<T&>(b).*Member)(); }});
        return *this;
    }

    /// Declares the load-time check, a const member of T returning CheckResult.
    template <auto Member>
    ClassBuilder& check() {
        info_.check = [](const Component& c) { return (static_cast<const T&>(c).*Member)(); };
        return *this;
    }

    /// The finished description.
    ClassInfo build() { return std::move(info_); }

private:
    template <auto Member>
    using MemberType = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;

    template <auto Member>
    static constexpr auto componentBinder() -> bool (*)(void*, Object*) {
        using Traits = detail::ComponentRefTraits<MemberType<Member>>;
        if constexpr (Traits::value) {
            return [](void* field, Object* target) {
                using U = typename Traits::Target;
                U* found = target ? target->get<U>() : nullptr;
                *static_cast<ComponentRef<U>*>(field) = ComponentRef<U>(found);
                return found != nullptr;
            };
        } else {
            return nullptr;
        }
    }

    ClassInfo info_;
};

}  // namespace velorin
