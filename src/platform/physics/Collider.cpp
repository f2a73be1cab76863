/*
 * Connects a collider's component hooks and setters to the scene's PhysicsWorld. The world is
 * looked up when the collider is shown and kept in world_; later calls go through that pointer. A
 * slot in state_ other than kNoSlot marks the collider as being in the simulation, and a change
 * made outside it only stores the value.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool nonNegative(const float& v, std::string& error) {
    // Zero passes. NaN needs the isfinite test, since comparing it with 0 is false and would let
    // it through.
    if (!std::isfinite(v) || v < 0.0f) return error = "must be 0 or more, got " + std::to_string(v), false;
    return true;
}
bool finiteVec(const Vec2& v, std::string& error) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return error = "must be finite numbers", false;
    return true;
}

}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::describe(ClassBuilder<Collider>& c) {
    c.field("isTrigger", &Collider::trigger_);
    checkedField(c, "offset", &Collider::offset_, finiteVec);
    checkedField(c, "friction", &Collider::friction_, nonNegative);
    checkedField(c, "bounciness", &Collider::bounciness_, nonNegative);
}

std::string Collider::where() const { return std::string(className()) + " on '" + gameObject().name() + "'"; }

void Collider::onShown() {
    // The lookup repeats at each showing until it finds a world, while the warning is logged once
    // per collider.
    if (!world_) world_ = PhysicsWorld::of(scene());
    if (!world_) {
        if (!warnedNoWorld_) Log::warning(where(), ": the scene has no PhysicsWorld");
        warnedNoWorld_ = true;
        return;
    }
    world_->colliderShown(*this);
}

void Collider::onHidden() {
    if (world_) world_->colliderHidden(*this);
}

void Collider::onDestroyed() {
    if (world_ && state_ && state_->slot != detail::kNoSlot) world_->colliderHidden(*this);
}

void Collider::shapeChanged() {
    if (world_ && state_ && state_->slot != detail::kNoSlot) world_->colliderChanged(*this, true);
}

void Collider::setTrigger(bool trigger) {
    // Setting the same flag again must not reach the world, where a trigger change ends the open
    // contacts.
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // Passes false where shapeChanged() passes true, which is how the world tells a trigger change
    // from a new outline or material.
    if (world_ && state_ && state_->slot != detail::kNoSlot) world_->colliderChanged(*this, false);
}

bool Collider::setOffset(Vec2 offset) {
    std::string error;
    if (!finiteVec(offset, error)) {
        Log::error(where(), ": offset ", error);
        return false;
    }
    offset_ = offset;
    shapeChanged();
    return true;
}

bool Collider::setFriction(float friction) {
    std::string error;
    if (!nonNegative(friction, error)) {
        Log::error(where(), ": friction ", error);
        return false;
    }
    friction_ = friction;
    shapeChanged();
    return true;
}

bool Collider::setBounciness(float bounciness) {
    std::string error;
    if (!nonNegative(bounciness, error)) {
        Log::error(where(), ": bounciness ", error);
        return false;
    }
    bounciness_ = bounciness;
    shapeChanged();
    return true;
}

Body* Collider::attachedBody() const { return state_ && state_->slot != detail::kNoSlot ? state_->body : nullptr; }

// A slot alone is not enough: the collider must also have fixtures, on a host body that is
// enabled.
bool Collider::isSimulated() const {
    return state_ && state_->slot != detail::kNoSlot && !state_->fixtures.empty() && state_->host &&
           state_->host->IsEnabled();
}

ENGINE_REGISTER_COMPONENT(Collider, Component);

}  // namespace engine
