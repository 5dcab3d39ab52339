/*
 * Drives the game frame by frame and swaps scenes. A frame runs pending starts, the physics steps
 * that are due, the frame hooks, the due routines and the late hooks, and only then removes
 * destroyed objects and performs a requested load. The engine also observes its store and the
 * scene's routines, passing what they report to an event sink when one is set.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace velorin {

Engine::Engine() : Engine(Store::openInMemory()) {}

Engine::Engine(Store store) : store_(std::move(store)) { store_.setObserver(this); }

Engine::~Engine() {
    // The scene's components may still reach services and the store as they end.
    scene_.reset();
    store_.flush();
    // Detached last, so the engine still hears of what the final flush saves.
    store_.setObserver(nullptr);
}

void Engine::setTimeScale(double scale) {
    clock_.setScale(scale);
    // Reports the scale read back from the clock, not the argument.
    emit("timescale", {{"value", clock_.scale()}});
}

void Engine::loadScene(std::string_view name) { pendingLoad_ = std::string(name); }

Status Engine::loadSceneNow(std::string_view name) {
    pendingLoad_.reset();
    return replaceScene(name);
}

Status Engine::replaceScene(std::string_view name) {
    // A system may add or remove systems here (a recorder starts one for the lesson): walk
    // the systems present when the load began, skipping those removed since.
    const std::vector<SystemSlot> present = systems_;
    // A removed system may no longer exist, so its pointer is only compared with the current slots
    // and is followed only when found there. Systems added during the walk are not told of this
    // load.
    for (const SystemSlot& slot : present) {
        const auto still = [&](const SystemSlot& s) { return s.system == slot.system; };
        if (std::ranges::any_of(systems_, still)) slot.system->sceneLoading(name);
    }
    store_.flush();
    if (scene_) scene_->end();
    scene_.reset();
    emit("load", {{"scene", name}});
    auto next = std::make_unique<Scene>(*this, std::string(name));
    Status built = builder_ ? builder_(name, *next)
                            : Status(Error{"no scene builder is set to load \"" +
                                           std::string(name) + "\""});
    // The old scene has already ended, so a failed build leaves no scene; later frames then run
    // just the clock and the systems.
    if (!built) {
        reportAuthoringError("scene " + std::string(name), built.error().message);
        return built;
    }
    // The scene must be in place before begin(), because a behaviour that starts a routine reaches
    // the scheduler through the engine's current scene.
    scene_ = std::move(next);
    scene_->routines().setListener(this);
    scene_->begin();
    return built;
}

void Engine::runFrame() { runFrame(clock_.frameTime()); }

void Engine::runFrame(Ticks realDuration) {
    // This loop walks the live list, so frameStarting() must not add or remove systems.
    for (const SystemSlot& slot : systems_) slot.system->frameStarting();
    ++frame_;
    if (scene_) scene_->runStarts();
    clock_.advance(realDuration);
    inPhysicsStep_ = true;
    // Runs no step, one or several, depending on how much time the clock has gathered.
    while (clock_.physicsStepDue()) {
        clock_.consumePhysicsStep();
        if (scene_) scene_->physicsStep();
        for (const SystemSlot& slot : systems_)
            slot.system->physicsStep(ticksToSeconds(GameClock::kPhysicsStep));
    }
    inPhysicsStep_ = false;
    if (scene_) {
        scene_->frame();
        scene_->routines().resumeDue(clock_.now(), frame_);
        scene_->lateFrame();
    }
    for (const SystemSlot& slot : systems_) slot.system->lateFrame();
    endFrame();
}

void Engine::endFrame() {
    if (scene_) scene_->removeDestroyed();
    if (pendingLoad_) {
        const std::string name = std::move(*pendingLoad_);
        // Cleared before the load, so that a load requested while the new scene begins is kept for
        // the end of the next frame.
        pendingLoad_.reset();
        (void)replaceScene(name);  // a failed load is reported as an authoring error
    }
    store_.flush();
}

void Engine::triggerEntered(Object& body, Object& trigger) {
    // Ignores bodies of any scene but the current one, such as a scene still being built.
    if (scene_ && &body.scene() == scene_.get()) scene_->triggerEntered(body, trigger);
}

void Engine::addSystem(EngineSystem& system, SystemOrder order) {
    // The upper bound places a new system after those of equal order, so they run in the order
    // they were added.
    const auto after = std::ranges::upper_bound(systems_, order, {}, &SystemSlot::order);
    systems_.insert(after, SystemSlot{&system, order});
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase_if(systems_, [&](const SystemSlot& slot) { return slot.system == &system; });
}

void Engine::emit(std::string_view event, std::initializer_list<EventField> fields) {
    if (sink_) sink_->record(event, {fields.begin(), fields.size()});
}

void Engine::reportAuthoringError(std::string_view where, std::string_view what) {
    std::string line = std::string(where) + ": " + std::string(what);
    // The joined text is the key: the same message about the same place is recorded once, but
    // another list index makes a new one.
    if (reported_.contains(line)) return;
    emit("error", {{"where", where}, {"what", what}});
    reported_.insert(line);
    errors_.push_back(std::move(line));
}

void Engine::valueChanged(std::string_view key, const StoreValue& value) {
    if (!sink_) return;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>)
                emit("store", {{"key", key}, {"type", "int"}, {"value", std::int64_t{v}}});
            else if constexpr (std::is_same_v<V, float>)
                emit("store", {{"key", key}, {"type", "float"}, {"value", double{v}}});
            else
                emit("store", {{"key", key}, {"type", "string"}, {"value", std::string_view(v)}});
        },
        value);
}

void Engine::saved() { emit("save", {}); }

void Engine::routineEvent(const Behaviour& owner, std::string_view name, std::string_view phase) {
    if (!sink_) return;
    emit("routine", {{"obj", owner.object().path()}, {"name", name}, {"phase", phase}});
}

}  // namespace velorin
