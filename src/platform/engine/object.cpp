/*
 * Keeps a scene tree's active state, world transforms and component hooks in step. Changes to the
 * shown flag or liveness flow down through refreshActive(), while local transform changes go
 * through moved(), which walks down only along watched branches. World transforms are not cached:
 * each query composes the local ones up to the root, and the world setters convert back to local
 * values. Children are held as plain pointers, whereas components are owned by their object.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace velorin {

ObjectRef::ObjectRef(Object* object) : id_(object ? object->id() : ObjectId{}) {}

Object::Object(Scene& scene, std::string name, Object* parent)
    : scene_(&scene),
      parent_(parent),
      id_(scene.engine().objects().add(*this)),
      name_(std::move(name)) {
    // Set directly rather than through refreshActive(), since a new object is live and shown and
    // has no components to tell yet.
    active_ = parent_ ? parent_->active_ : true;
}

// Retiring the id here makes every ObjectRef to this object read as absent, so the engine's table
// must outlive its objects.
Object::~Object() { scene_->engine().objects().remove(id_); }

Engine& Object::engine() const { return scene_->engine(); }

void Object::setShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    // A scene's authored state is not an event; only changes made while it runs are.
    Engine& e = engine();
    if (e.tracing() && scene_->live()) e.emit(shown ? "show" : "hide", {{"obj", path()}});
    refreshActive();
}

void Object::refreshActive() {
    const bool active = live_ && shown_ && (!parent_ || parent_->active_);
    // Descendants depend on this object only through active_, so an unchanged value ends the walk:
    // hiding a child of a hidden parent calls no hooks.
    if (active == active_) return;
    active_ = active;
    // Hooks may add components or children as they run, so both are walked by index.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshActive();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

void Object::destroy() {
    if (!live_) return;
    Engine& e = engine();
    if (e.tracing()) e.emit("destroy", {{"obj", path()}});
    // The whole subtree is marked before any hook runs, so hooks called by refreshActive() already
    // see every object in it as not live.
    markDestroyed();
    refreshActive();
    scene_->destroyQueued(*this);
}

void Object::markDestroyed() {
    live_ = false;
    for (Object* child : children_) child->markDestroyed();
}

void Object::dropDeadChildren() {
    std::erase_if(children_, [](const Object* child) { return !child->live_; });
}

Object* Object::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Object* Object::findChild(std::string_view name) const {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const Object* c) { return c->name_ == name; });
    return it == children_.end() ? nullptr : *it;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    // An empty path yields this object itself; "a/b" looks up "a", then "b" below it, and a
    // missing step ends the loop with null.
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + '/' + name_;
}

void Object::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    moved();
}

void Object::setLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    moved();
}

void Object::moved() {
    ++transformVersion_;
    if (movesWatched_) tellMoved();
}

void Object::watchMoves() {
    // A watched object's ancestors are all watched too, so the climb can stop at the first one
    // already marked.
    for (Object* at = this; at && !at->movesWatched_; at = at->parent_) at->movesWatched_ = true;
}

void Object::tellMoved() {
    // Hooks may add components or children as they run, so both are walked by index.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldMoved();
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->movesWatched_) children_[i]->tellMoved();
}

Vec3 Object::worldPlace(Quat& rotation) const {
    if (!parent_) {
        rotation = localRotation_;
        return localPosition_;
    }
    Quat above;
    const Vec3 position = parent_->worldPlace(above);
    rotation = above * localRotation_;
    // With a parent at (10,0,0) turned 90 degrees about y, a local (0,0,1) becomes (1,0,0) and
    // lands at (11,0,0).
    return position + rotate(above, localPosition_);
}

WorldPose Object::worldPose() const {
    WorldPose pose;
    pose.position = worldPlace(pose.rotation);
    return pose;
}

Vec3 Object::worldPosition() const {
    Quat rotation;
    return worldPlace(rotation);
}

Quat Object::worldRotation() const {
    if (!parent_) return localRotation_;
    return parent_->worldRotation() * localRotation_;
}

void Object::setWorldPosition(Vec3 position) {
    if (!parent_) return setLocalPosition(position);
    const WorldPose above = parent_->worldPose();
    setLocalPosition(rotate(inverse(above.rotation), position - above.position));
}

void Object::setWorldRotation(Quat rotation) {
    if (!parent_) return setLocalRotation(rotation);
    // Normalised because inverse() is a mere conjugate, right only for unit quaternions, and
    // rounding would otherwise build up.
    setLocalRotation(normalised(inverse(parent_->worldRotation()) * rotation));
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) scene_->behaviourAttached(*behaviour);
    // In a dormant scene waking is left until it goes live; otherwise the component wakes before
    // it can hear of becoming active.
    if (scene_->live()) {
        c.wake();
        c.refreshActive();
    }
    return c;
}

}  // namespace velorin
