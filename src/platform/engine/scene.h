#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine_scheduler.h"

namespace velorin {

class Behaviour;
enum class FrameHook : std::uint8_t;
class Engine;
class Object;

/// One loaded scene: its object tree, its behaviours and its timed routines. Built while
/// dormant, then brought live by the engine; ending it ends everything in it.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The name it was loaded by.
    const std::string& name() const { return name_; }
    /// The engine running it.
    Engine& engine() const { return *engine_; }
    /// True from begin() until end().
    bool live() const { return live_; }

    /// Takes every object of `built`, a dormant scene of the same engine, into this empty
    /// dormant one, as though they had been made here, and leaves `built` empty; false, and
    /// nothing taken, when either is live, the engines differ or this scene has objects.
    bool takeOver(Scene& built);
    /// Makes a new object under `parent`, or at the root when it is null.
    Object& create(std::string name, Object* parent = nullptr);
    /// The root objects, in order.
    std::span<Object* const> roots() const { return roots_; }
    /// The object at a slash-separated path from the root (`HUD/pausepnl`), or null.
    Object* find(std::string_view path) const;
    /// Number of objects that have not been destroyed yet.
    std::size_t objectCount() const { return objects_.size(); }
    /// The scene's timed routines.
    RoutineScheduler& routines() { return routines_; }

    /// Brings the scene live: each behaviour wakes, then is enabled if active, in order.
    void begin();
    /// Runs onStart of behaviours that became active since the last frame.
    void runStarts();
    /// Calls onPhysicsStep of active behaviours.
    void physicsStep();
    /// Calls onFrame of active behaviours.
    void frame();
    /// Calls onLateFrame of active behaviours.
    void lateFrame();
    /// Reports a body entering a trigger to the active behaviours of both objects.
    void triggerEntered(Object& body, Object& trigger);
    /// Removes the objects destroyed during the frame.
    void removeDestroyed();
    /// Ends the scene: every routine ends, every behaviour is disabled.
    void end();

private:
    friend class Object;
    void behaviourAttached(Behaviour& behaviour);
    void destroyQueued(Object& object) { destroyed_.push_back(&object); }
    template <class Call>
    void forActive(FrameHook hook, Call call);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // The behaviours each per-frame hook is called on, in the order they were attached.
    std::array<std::vector<Behaviour*>, 3> hooked_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Object*> destroyed_;
    RoutineScheduler routines_;
    bool live_ = false;
};

}  // namespace velorin
