#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class Scene;

/// Where an object stands in the world and which way it is turned.
struct WorldPose {
    Vec3 position;
    Quat rotation;
};

/// A scene object: a named, tagged node of the scene tree with a transform and components.
class Object {
public:
    Object(Scene& scene, std::string name, Object* parent);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    /// This object's id for weak references.
    ObjectId id() const { return id_; }
    /// The object's name, unique among its siblings in authored scenes.
    const std::string& name() const { return name_; }
    /// The object's tag; empty when untagged.
    const std::string& tag() const { return tag_; }
    /// Sets the tag.
    void setTag(std::string tag) { tag_ = std::move(tag); }

    /// The object's own shown flag.
    bool shown() const { return shown_; }
    /// Shows or hides the object itself; its subtree follows in the hierarchy.
    void setShown(bool shown);
    /// Shows the object.
    void show() { setShown(true); }
    /// Hides the object.
    void hide() { setShown(false); }
    /// True when the object and all its ancestors are shown, and it is not being destroyed.
    bool active() const { return active_; }
    /// False once destroy() has been called.
    bool live() const { return live_; }
    /// Marks the object and its subtree for destruction at the end of the frame.
    void destroy();

    /// The parent, or null for a root object.
    Object* parent() const { return parent_; }
    /// The children, in order.
    std::span<Object* const> children() const { return children_; }
    /// The child at `index`, or null when there is none.
    Object* child(std::size_t index) const;
    /// The first child called `name`, or null.
    Object* findChild(std::string_view name) const;
    /// The descendant at a slash-separated path below this object, or null.
    Object* find(std::string_view path) const;
    /// The slash-separated path from the scene root.
    std::string path() const;
    /// The scene that holds the object.
    Scene& scene() const { return *scene_; }
    /// The engine running the scene.
    Engine& engine() const;

    /// Position relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    /// Rotation relative to the parent.
    Quat localRotation() const { return localRotation_; }
    /// Sets the position relative to the parent.
    void setLocalPosition(Vec3 position);
    /// Sets the rotation relative to the parent.
    void setLocalRotation(Quat rotation);
    /// Position in the world.
    Vec3 worldPosition() const;
    /// Rotation in the world.
    Quat worldRotation() const;
    /// Position and rotation in the world, found in one walk up the tree.
    WorldPose worldPose() const;
    /// Places the object at a world position.
    void setWorldPosition(Vec3 position);
    /// Turns the object to a world rotation.
    void setWorldRotation(Quat rotation);
    /// Moves on whenever this object's transform is set, so bodies can follow teleports.
    std::uint64_t transformVersion() const { return transformVersion_; }
    /// From now on the components of this object hear of every change of its place or turn in
    /// the world, whether it moves or an object above it does (Component::worldMoved).
    void watchMoves();

    /// Attaches a new component of type T.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    /// Attaches an already-made component.
    Component& attach(std::unique_ptr<Component> component);
    /// The first component of type T, or null.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    /// Every component, in the order attached.
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

private:
    friend class Scene;
    void refreshActive();
    // The world position, found in one walk up the tree that also yields the world rotation.
    Vec3 worldPlace(Quat& rotation) const;
    void moved();
    void tellMoved();
    void markDestroyed();
    void adoptChild(Object& child) { children_.push_back(&child); }
    // Forgets the children destroyed this frame, all in one pass.
    void dropDeadChildren();

    Scene* scene_;
    Object* parent_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    std::uint64_t transformVersion_ = 0;
    bool shown_ = true;
    bool active_ = false;
    bool live_ = true;
    // True when this object or one below it watches its moves; it stays so, as watching costs
    // little more than the walk down to those that watch.
    bool movesWatched_ = false;
};

}  // namespace velorin
