#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"

namespace velorin {

class Engine;
class Object;
struct ClassInfo;

/// Anything attached to a scene object: behaviours, labels, triggers, bodies, cameras.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The component's class: its name as scene files spell it and its scene-bound fields.
    virtual const ClassInfo& classInfo() const = 0;
    /// The class name as scene files spell it.
    std::string_view typeName() const;

    /// The object this component is attached to.
    Object& object() const { return *object_; }
    /// The engine running the object's scene.
    Engine& engine() const;

    /// The component's own switch; a switched-off component takes no part in the game.
    bool enabled() const { return enabled_; }
    /// Switches the component on or off.
    void setEnabled(bool enabled);
    /// True when the component is switched on and its object is active in the hierarchy.
    bool active() const { return active_; }

protected:
    /// Called whenever active() changes; the component sees every change exactly once.
    virtual void activeChanged() {}
    /// Called once, when the component is attached to an object of a live scene, or when its
    /// dormant scene goes live.
    virtual void attached() {}
    /// Called whenever the object's place or turn in the world changes, by its own move or by
    /// one above it, once the object watches its moves (Object::watchMoves).
    virtual void worldMoved() {}

private:
    friend class Object;
    friend class Scene;
    void wake();
    void refreshActive();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool active_ = false;
    bool awake_ = false;
};

/// Base of a component class T that has a static `describe()` returning its ClassInfo;
/// Base is Component, Behaviour or another component base.
template <class T, class Base = Component>
class ComponentClass : public Base {
public:
    const ClassInfo& classInfo() const final { return T::describe(); }
};

template <class T>
ComponentRef<T>::ComponentRef(T* component)
    : object_(component ? &component->object() : nullptr), component_(component) {}

}  // namespace velorin
