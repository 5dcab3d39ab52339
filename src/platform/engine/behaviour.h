#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace velorin {

/// The hooks the scene calls on its behaviours every frame or physics step.
enum class FrameHook : std::uint8_t { PhysicsStep, Frame, LateFrame };

/// Game code attached to a scene object. The engine calls its hooks only while it is active,
/// and its timed routines end when its object leaves the active hierarchy or the scene ends.
class Behaviour : public Component {
public:
    /// Starts the routine called `name` from the class's routine table; its first step runs
    /// inside this call. An unknown name is an authoring error, reported once.
    void startRoutine(std::string_view name);
    /// Starts a routine made by calling a routine function; stop-by-name never ends it.
    void startRoutine(Routine routine);
    /// Ends every run of the routine called `name` on this behaviour; none running is fine.
    void stopRoutine(std::string_view name);
    /// Number of runs of `name` on this behaviour that have not ended.
    std::size_t runningRoutines(std::string_view name) const;

    /// The referenced object, or null after reporting once that the field is empty.
    Object* need(const ObjectRef& field) const;
    /// Entry `index` of a list field, or null after reporting once that it is missing.
    Object* need(const std::vector<ObjectRef>& field, int index) const;
    /// Reports an authoring error about this behaviour once.
    void reportAuthoringError(std::string_view what) const;

protected:
    /// Once, when the scene that holds it goes live (or at once when added to a live scene).
    virtual void onAwake() {}
    /// Each time the behaviour becomes active.
    virtual void onEnable() {}
    /// Each time the behaviour stops being active (hidden, switched off, destroyed, unloaded).
    virtual void onDisable() {}
    /// Once, at the start of the first frame in which the behaviour is active.
    virtual void onStart() {}
    // A behaviour that does not override one of the three per-frame hooks is called for it
    // once: the base tells the scene, which stops calling it there.

    /// Every frame, after the physics steps.
    virtual void onFrame() { skipHook(FrameHook::Frame); }
    /// Every fixed physics step, before the world integrates.
    virtual void onPhysicsStep() { skipHook(FrameHook::PhysicsStep); }
    /// Every frame, after timed routines resumed (cameras follow here).
    virtual void onLateFrame() { skipHook(FrameHook::LateFrame); }
    /// When this object's body enters a trigger, or a body enters this object's trigger.
    virtual void onTriggerEntered(Object& other) { (void)other; }


private:
    friend class Scene;
    friend class RoutineScheduler;
    void attached() final { onAwake(); }
    void skipHook(FrameHook hook) { skippedHooks_ |= hookBit(hook); }
    bool skips(FrameHook hook) const { return (skippedHooks_ & hookBit(hook)) != 0; }
    static std::uint8_t hookBit(FrameHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }
    void activeChanged() final;
    std::string_view fieldName(const void* address) const;
    void reportFieldError(std::string_view field, std::string_view what) const;

    bool started_ = false;
    std::uint8_t skippedHooks_ = 0;
    std::uint32_t runningRoutines_ = 0;
};

/// Base of a behaviour class T with a static `describe()` returning its ClassInfo.
template <class T>
using BehaviourClass = ComponentClass<T, Behaviour>;

}  // namespace velorin
