#pragma once

#include "platform/engine/object_table.h"

namespace velorin {

/// A weak reference to a scene object: reads as absent once the object is destroyed or when
/// it was never set, and never dangles.
class ObjectRef {
public:
    ObjectRef() = default;
    /// Refers to `object`, or to nothing when it is null.
    ObjectRef(Object* object);

    /// The object, or null when absent.
    Object* get() const { return ObjectTable::find(id_); }
    /// True while the object is alive.
    explicit operator bool() const { return get() != nullptr; }
    Object* operator->() const { return get(); }
    /// The id this reference holds.
    ObjectId id() const { return id_; }

    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    ObjectId id_;
};

/// A weak reference to one component of a scene object; absent when the object is gone.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    /// Refers to `component`, or to nothing when it is null.
    ComponentRef(T* component);

    /// The component, or null when absent.
    T* get() const { return object_ ? component_ : nullptr; }
    /// True while the component's object is alive.
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    /// The reference to the component's object.
    const ObjectRef& object() const { return object_; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace velorin
