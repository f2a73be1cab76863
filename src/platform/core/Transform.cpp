/*
 * Composes local poses down the parent chain into world values, computed on demand and kept per
 * transform. A world setter converts its value into the parent's space and stores it as a local
 * one; localChanged() then drops the kept values of the subtree and queues the transform if it or
 * a descendant is watched. Reparenting moves the owning pointer from one sibling list to another
 * and carries the subtree's watch count from the old ancestors to the new.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

// Scales first, then rotates, then translates: with 90 degrees and scale (2, 1), the point (1, 0)
// becomes (2, 0), then (0, 2), and `t` is added last.
Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The result applies `o` first and this map second, so a parent's map stands on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};  // a zero scale: keep positions finite
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Reaches the scene through the owner, so both must still be usable when a queued transform is
// destroyed.
Transform::~Transform() {
    if (queued_) owner_->scene().movedTransforms().forget(*this);
}

const Transform::World& Transform::world() const {
    if (!worldValid_) {
        // The same products in the same order as walking the chain each time,
        // so kept values are bit for bit the ones a fresh walk gives.
        Affine2 local = Affine2::trs(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // This call makes the parent's values valid before ours, which forgetWorld() relies on
            // when it skips invalid children. Rotations are summed without wrapping: 350 under 20
            // gives 370.
            const World& up = parent_->world();
            world_ = {up.map * local, up.rotation + localRotation_};
        } else {
            world_ = {local, localRotation_};
        }
        worldValid_ = true;
    }
    return world_;
}

void Transform::forgetWorld() {
    worldValid_ = false;
    for (const auto& c : children_)
        if (c->transform_.worldValid_) c->transform_.forgetWorld();
}

Affine2 Transform::localToWorld() const { return world().map; }

Vec2 Transform::position() const { return parent_ ? parent_->world().map.apply(localPosition_) : localPosition_; }

void Transform::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->world().map.inverse().apply(world) : world;
    localChanged();
}

float Transform::rotation() const { return parent_ ? parent_->world().rotation + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->world().rotation : worldDegrees;
    localChanged();
}

// Combines the scales up the chain and leaves rotation out, so it can differ from the scale in the
// world map when a parent is unevenly scaled and a child is rotated.
Vec2 Transform::lossyScale() const { return parent_ ? Vec2::scale(parent_->lossyScale(), localScale_) : localScale_; }

std::vector<std::unique_ptr<GameObject>>& Transform::siblings() const {
    return parent_ ? parent_->children_ : owner_->scene().roots_;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // isChildOf() is true for the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot parent '", owner_->name(), "' under its own descendant '", newParent->owner_->name(), "'");
        return;
    }
    if (newParent && &newParent->owner_->scene() != &owner_->scene()) {
        Log::error("cannot parent '", owner_->name(), "' under an object of another scene");
        return;
    }
    // The world pose has to be read before parent_ changes, since all three values are worked out
    // through the old parent.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    owner_->noteHierarchyChanged();  // the old parent's subtree

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    // Runs while parent_ is still the old one: with 3 watches in this subtree, each old ancestor
    // loses 3 here and each new one gains 3 below.
    addWatchesAbove(-static_cast<std::int64_t>(watchesBelow_));
    parent_ = newParent;
    if (worldValid_) forgetWorld();
    addWatchesAbove(watchesBelow_);
    // siblings() follows parent_, so it now gives the new list, and the object becomes the last
    // child there.
    siblings().push_back(std::move(self));
    noteChanged();
    owner_->noteHierarchyChanged();  // the new parent's

    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3
        // locally. On an axis where the parent's scale is 0, the world value is kept instead of
        // dividing by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        localChanged();
    }
    owner_->updateActiveInHierarchy();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::child(std::size_t index) const { return children_.at(index)->transform(); }

// Takes the first child matching each name and never goes back to try a later one of the same
// name. An empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : t->children_)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::siblingIndex() const {
    const auto& list = siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return i;
    return 0;
}

// `index` is the final place, counted after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
// Too large an index means last.
void Transform::setSiblingIndex(std::size_t index) {
    auto& list = siblings();
    std::size_t from = siblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    owner_->noteHierarchyChanged();
}

void Transform::setAsLastSibling() { setSiblingIndex(siblings().size() - 1); }

void Transform::watch() {
    ++ownWatches_;
    ++watchesBelow_;
    addWatchesAbove(1);
}

void Transform::unwatch() {
    // An unmatched call is ignored, which keeps the unsigned counts from wrapping below zero.
    if (ownWatches_ == 0) return;
    --ownWatches_;
    --watchesBelow_;
    addWatchesAbove(-1);
}

// Starts at the parent; the caller accounts for this transform's own count.
void Transform::addWatchesAbove(std::int64_t delta) {
    if (delta == 0) return;
    for (Transform* t = parent_; t; t = t->parent_)
        t->watchesBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchesBelow_) + delta);
}

void Transform::collectWatched(std::vector<Transform*>& out) {
    if (watchesBelow_ == 0) return;
    // Parents are appended before their descendants.
    if (ownWatches_ > 0) out.push_back(this);
    for (const auto& c : children_) c->transform_.collectWatched(out);
}

void Transform::queueMoved() { owner_->scene().movedTransforms().add(*this); }

}  // namespace engine
