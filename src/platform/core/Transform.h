#pragma once
// Position, z rotation and scale of a GameObject, relative to its parent, and
// its place among its siblings. A Transform owns its children's GameObjects;
// root objects are owned by the Scene. The world map and rotation are kept
// once computed, until this transform or one above it changes.
//
// Every change of a watched transform, or of an ancestor of one, lands in its
// scene's moved list (MovedTransforms), so that systems mirroring transforms
// (physics) need not compare all of them each step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);
    Affine2 operator*(const Affine2& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) {
        localPosition_ = p;
        localChanged();
    }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        localChanged();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        localScale_ = s;
        localChanged();
    }

    Vec2 position() const;  // world
    void setPosition(Vec2 world);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }

    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    Vec2 transformDirection(Vec2 local) const { return rotate(local, rotation()); }

    // Hierarchy. setParent(nullptr) makes the object a root of its scene.
    // With keepWorldPose the object stays where it is on screen; otherwise its
    // local values are kept and it moves with its new parent.
    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool keepWorldPose = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const;
    // The children's objects in order, for walks over a whole tree.
    const std::vector<std::unique_ptr<GameObject>>& childObjects() const { return children_; }
    // Descendant by a path of names, "Panel/Button/Label"; nullptr when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // Change notices. A watched transform and its ancestors join the scene's
    // moved list when their local pose or parent changes, or their object's
    // layer. Watches count: each watch() is ended by one unwatch().
    void watch();
    void unwatch();
    bool watched() const { return ownWatches_ > 0; }
    // Appends the watched transforms of this subtree (itself included), skipping branches with none.
    void collectWatched(std::vector<Transform*>& out);
    // Lists this transform as moved if anything watches it or below it.
    void noteChanged() {
        if (watchesBelow_ > 0 && !queued_) queueMoved();
    }

private:
    friend class GameObject;
    struct World {
        Affine2 map;
        float rotation = 0.0f;
    };
    const World& world() const;
    // A change of the local pose: the kept world values of this subtree go.
    void localChanged() {
        if (worldValid_) forgetWorld();
        noteChanged();
    }
    void forgetWorld();
    friend class MovedTransforms;
    friend class Scene;
    std::vector<std::unique_ptr<GameObject>>& siblings() const;
    void queueMoved();
    void addWatchesAbove(std::int64_t delta);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    std::uint32_t ownWatches_ = 0;
    std::uint32_t watchesBelow_ = 0;  // watches of this transform and its descendants
    bool queued_ = false;             // in the scene's moved list, at movedSlot_
    // Kept world values; while valid, so are the parent's (so forgetting can
    // stop at a subtree already forgotten).
    mutable bool worldValid_ = false;
    mutable World world_;
    std::size_t movedSlot_ = 0;
};

}  // namespace engine
