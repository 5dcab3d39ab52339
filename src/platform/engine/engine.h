#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/common/result.h"
#include "platform/engine/event_sink.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/object_table.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/store/store.h"

namespace velorin {

/// Where a system runs among the others, in each fixed step and at the end of each frame;
/// systems run in this order, whichever was made first.
enum class SystemOrder {
    Steering,   ///< sets the driving controls for the step (the autopilot)
    Replay,     ///< replays recorded controls, over the autopilot's
    Recording,  ///< keeps the controls of the step as they went in
    Physics,    ///< integrates the bodies and reports trigger entries
    Tracing,    ///< reads the frame's outcome (pose traces, scripted screenshots)
    Delivery,   ///< hands out what fell due in the frame, its last events (notifications)
};

/// A platform package that takes part in the frame loop (physics, vehicles, traffic).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// A frame begins, before its physics steps.
    virtual void frameStarting() {}
    /// One fixed step of `seconds`, after the behaviours' physics-step hooks.
    virtual void physicsStep(double seconds) { (void)seconds; }
    /// After the behaviours' late-frame hooks.
    virtual void lateFrame() {}
    /// Before the scene called `name` replaces the present one (which still stands). A system
    /// added or removed during this call may miss it.
    virtual void sceneLoading(std::string_view name) { (void)name; }
};

/// The engine: one scene at a time, the game clock, the frame loop, the persistent store and
/// the shared platform services. Everything runs on the calling thread.
class Engine : private StoreObserver, private RoutineScheduler::Listener {
public:
    /// Builds the scene called `name` into an empty, dormant scene; an error stops the load.
    using SceneBuilder = std::function<Status(std::string_view name, Scene& scene)>;

    /// An engine on an in-memory store.
    Engine();
    /// An engine on the given store.
    explicit Engine(Store store);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    /// The game clock.
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    /// The number of the frame being run; 0 before the first frame.
    std::uint64_t frame() const { return frame_; }
    /// True while the frame's physics steps run (theirs, the bodies' and the systems').
    bool inPhysicsStep() const { return inPhysicsStep_; }
    /// Sets the game-time scale (and records it).
    void setTimeScale(double scale);

    /// The loaded scene, or null before the first load.
    Scene* scene() { return scene_.get(); }
    /// Sets how scenes are built from their names.
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    /// Asks for the scene called `name`; it replaces the current one at the end of the frame.
    void loadScene(std::string_view name);
    /// Replaces the current scene at once (at launch, or from a tool between frames).
    Status loadSceneNow(std::string_view name);

    /// Runs one frame of the engine's frame time.
    void runFrame();
    /// Runs one frame of `realDuration` (a front end with a measured frame time).
    void runFrame(Ticks realDuration);
    /// Reports a body entering a trigger (physics, or a script standing in for it).
    void triggerEntered(Object& body, Object& trigger);

    /// The persistent store.
    Store& store() { return store_; }
    /// The table of this engine's scene objects, a world of its own.
    ObjectTable& objects() { return objects_; }

    /// The shared instance of platform service T, made on first use (from Engine& if it takes
    /// one). Services live as long as the engine, across scene loads.
    template <class T>
    T& service();
    /// Takes part in the frame loop at `order` until removed; not owned. Systems of one order
    /// run in the order they were added.
    void addSystem(EngineSystem& system, SystemOrder order);
    /// Stops calling a system.
    void removeSystem(EngineSystem& system);

    /// Sends events to `sink` (not owned); null stops recording.
    void setEventSink(EventSink* sink) { sink_ = sink; }
    /// True when events are being recorded; callers skip building costly fields otherwise.
    bool tracing() const { return sink_ != nullptr; }
    /// Records an event when tracing.
    void emit(std::string_view event, std::initializer_list<EventField> fields);

    /// Reports an authoring error once per place and problem; later repeats are dropped.
    void reportAuthoringError(std::string_view where, std::string_view what);
    /// Every authoring error reported so far, as `where: what`.
    const std::vector<std::string>& authoringErrors() const { return errors_; }

private:
    struct ServiceSlot {
        const void* type;
        std::shared_ptr<void> instance;
    };
    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }
    void endFrame();
    Status replaceScene(std::string_view name);
    void valueChanged(std::string_view key, const StoreValue& value) override;
    void saved() override;
    void routineEvent(const Behaviour& owner, std::string_view name,
                      std::string_view phase) override;

    GameClock clock_;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
    Store store_;
    ObjectTable objects_;  // before the scene, so that it outlives every object
    // Systems are listed before services so that services, destroyed first, can still
    // remove themselves from the list.
    struct SystemSlot {
        EngineSystem* system;
        SystemOrder order;
    };
    std::vector<SystemSlot> systems_;
    std::vector<ServiceSlot> services_;
    SceneBuilder builder_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingLoad_;
    EventSink* sink_ = nullptr;
    std::set<std::string, std::less<>> reported_;
    std::vector<std::string> errors_;
};

template <class T>
T& Engine::service() {
    for (const ServiceSlot& slot : services_)
        if (slot.type == typeKey<T>()) return *static_cast<T*>(slot.instance.get());
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
        made = std::make_shared<T>(*this);
    else
        made = std::make_shared<T>();
    T& ref = *made;
    services_.push_back(ServiceSlot{typeKey<T>(), std::move(made)});
    return ref;
}

}  // namespace velorin
