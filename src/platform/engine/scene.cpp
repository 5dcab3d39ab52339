/*
 * Owns a scene's objects and takes their behaviours through waking, starting, the per-step and
 * per-frame hooks, and teardown. objects_ holds the ownership, while roots_, hooked_, unstarted_
 * and destroyed_ are raw pointers to what it owns. An attached behaviour waits in unstarted_ until
 * runStarts() finds it active, and the per-frame passes leave it out until then. Destroyed objects
 * queue in destroyed_ and stay allocated until removeDestroyed() frees them.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace velorin {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Ending first lets the disable hooks run while the scene's objects still exist.
    if (live_) end();
    // Children die with the scene in one sweep; detach nothing one by one.
    objects_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    // Each object is its own heap allocation, so the returned reference and the raw pointers kept
    // elsewhere stay valid when objects_ grows.
    objects_.push_back(std::make_unique<Object>(*this, std::move(name), parent));
    Object& object = *objects_.back();
    if (parent)
        parent->adoptChild(object);
    else
        roots_.push_back(&object);
    return object;
}

bool Scene::takeOver(Scene& built) {
    if (live_ || built.live_ || engine_ != built.engine_ || !objects_.empty()) return false;
    objects_ = std::exchange(built.objects_, {});
    roots_ = std::exchange(built.roots_, {});
    hooked_ = std::exchange(built.hooked_, {});
    unstarted_ = std::exchange(built.unstarted_, {});
    // Objects keep a pointer to their scene, which would otherwise still lead to `built`.
    for (const std::unique_ptr<Object>& object : objects_) object->scene_ = this;
    return true;
}

Object* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // For `HUD/pausepnl`, slash is 3, head is `HUD`, and that root is asked for `pausepnl`. The
    // first root with a matching name settles the result, even when it finds nothing and a later
    // root shares the name.
    for (Object* root : roots_) {
        if (root->name() != head) continue;
        return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
    }
    return nullptr;
}

void Scene::behaviourAttached(Behaviour& behaviour) {
    // It joins the list of every hook, because skips() is only asked after a call; forActive()
    // thins the lists out from there.
    for (std::vector<Behaviour*>& list : hooked_) list.push_back(&behaviour);
    unstarted_.push_back(&behaviour);
}

void Scene::begin() {
    live_ = true;
    // Waking may create objects and components; those already woke when attached.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& object = *objects_[i];
        for (std::size_t j = 0; j < object.components_.size(); ++j) {
            Component& component = *object.components_[j];
            component.wake();
            component.refreshActive();
        }
    }
}

void Scene::runStarts() {
    if (unstarted_.empty()) return;
    // Inactive behaviours stay queued for a later call. Ones attached during an onStart are
    // appended and reached by this same loop.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* behaviour = unstarted_[i];
        if (!behaviour->active() || behaviour->started_) continue;
        behaviour->started_ = true;
        behaviour->onStart();
    }
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

template <class Call>
void Scene::forActive(FrameHook hook, Call call) {
    std::vector<Behaviour*>& list = hooked_[static_cast<std::size_t>(hook)];
    // Behaviours added during the pass join it; none is removed before the pass is over.
    bool skipped = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour->active() || !behaviour->started_) continue;
        call(*behaviour);
        skipped = skipped || behaviour->skips(hook);
    }
    if (skipped) std::erase_if(list, [hook](const Behaviour* b) { return b->skips(hook); });
}

void Scene::physicsStep() {
    forActive(FrameHook::PhysicsStep, [](Behaviour& b) { b.onPhysicsStep(); });
}

void Scene::frame() {
    forActive(FrameHook::Frame, [](Behaviour& b) { b.onFrame(); });
}

void Scene::lateFrame() {
    forActive(FrameHook::LateFrame, [](Behaviour& b) { b.onLateFrame(); });
}

// The body's behaviours hear first. Unlike the per-frame passes, this does not check started_, so
// a behaviour can be told before its onStart.
void Scene::triggerEntered(Object& body, Object& trigger) {
    const auto notify = [](Object& self, Object& other) {
        for (std::size_t i = 0; i < self.components_.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(self.components_[i].get());
            if (behaviour && behaviour->active()) behaviour->onTriggerEntered(other);
        }
    };
    notify(body, trigger);
    notify(trigger, body);
}

void Scene::removeDestroyed() {
    if (destroyed_.empty()) return;
    // Coroutine frames of the dying behaviours go first: they may still refer to them.
    routines_.sweep();
    // Each parent drops all its dead children in one pass, so that removing many children of
    // one parent stays linear.
    std::vector<Object*> parents;
    bool rootDied = false;
    for (Object* object : destroyed_) {
        if (object->parent_)
            parents.push_back(object->parent_);
        else
            rootDied = true;
    }
    // Three dead children of one parent list it three times; after this it appears once, and one
    // call drops all three.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Object* parent : parents) parent->dropDeadChildren();
    if (rootDied) std::erase_if(roots_, [](const Object* root) { return !root->live(); });
    destroyed_.clear();
    // These checks read the dying objects, so objects_ has to be erased last.
    const auto dead = [](const Behaviour* b) { return !b->object().live(); };
    for (std::vector<Behaviour*>& list : hooked_) std::erase_if(list, dead);
    std::erase_if(unstarted_, dead);
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->live(); });
}

void Scene::end() {
    routines_.setListener(nullptr);
    routines_.stopEverything();
    // Cleared before the walk, so hooks that run during it see a scene that is no longer live.
    live_ = false;
    // Disable hooks may still add objects or components, so both are walked by index.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& object = *objects_[i];
        for (std::size_t j = 0; j < object.components_.size(); ++j)
            object.components_[j]->refreshActive();
    }
    routines_.sweep();
}

}  // namespace velorin
