/*
 * Keeps the authored settings in fields and mirrors them into a Box2D body whenever one exists.
 * The setters store the value first and then pass it on, so they also work before the object is
 * shown; forces given that early are summed and handed over by applyPending(). The show, hide and
 * destroy hooks only notify the PhysicsWorld, which is looked up once and cached. Angles are
 * degrees on this side and radians in Box2D, and the conversion happens at each call.
 */
#include "platform/physics/Body.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Null both without a state and with a state whose body is not made yet, so callers need only one
// test.
b2Body* b2Of(const std::unique_ptr<detail::BodyState>& s) { return s ? s->body : nullptr; }

bool finiteCheck(const float& v, std::string& error) {
    // The comma expression stores the message and then yields false. The checks below use the same
    // form.
    if (!std::isfinite(v)) return error = "must be a finite number", false;
    return true;
}
bool nonNegativeCheck(const float& v, std::string& error) {
    if (!std::isfinite(v) || v < 0.0f) return error = "must be 0 or more, got " + std::to_string(v), false;
    return true;
}
bool positiveCheck(const float& v, std::string& error) {
    if (!std::isfinite(v) || v <= 0.0f) return error = "must be positive, got " + std::to_string(v), false;
    return true;
}
bool finiteVecCheck(const Vec2& v, std::string& error) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return error = "must be finite numbers", false;
    return true;
}

}  // namespace

Body::Body() = default;
Body::~Body() = default;

void Body::describe(ClassBuilder<Body>& c) {
    c.field("bodyType", &Body::type_);
    checkedField(c, "mass", &Body::mass_, positiveCheck);
    checkedField(c, "gravityScale", &Body::gravityScale_, finiteCheck);
    checkedField(c, "linearDrag", &Body::linearDrag_, nonNegativeCheck);
    checkedField(c, "angularDrag", &Body::angularDrag_, nonNegativeCheck);
    c.field("continuousCollision", &Body::continuous_)
        .field("freezePositionX", &Body::freezeX_)
        .field("freezePositionY", &Body::freezeY_)
        .field("freezeRotation", &Body::freezeRotation_);
    checkedField(c, "velocity", &Body::velocity_, finiteVecCheck);
    checkedField(c, "angularVelocity", &Body::angularVelocity_, finiteCheck);
}

void Body::onShown() {
    // Once found, the world is kept for later shows. While none is found, each show looks again,
    // but the warning is logged only once.
    if (!world_) world_ = PhysicsWorld::of(scene());
    if (!world_) {
        if (!warnedNoWorld_) Log::warning("Body on '", gameObject().name(), "': the scene has no PhysicsWorld");
        warnedNoWorld_ = true;
        return;
    }
    world_->bodyShown(*this);
}

void Body::onHidden() {
    // The pointer is still null if no world was ever found, and then there is nobody to tell.
    if (world_) world_->bodyHidden(*this);
}

void Body::onDestroyed() {
    if (world_) world_->bodyDestroyed(*this);
}

void Body::setType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (world_ && state_) world_->bodyTypeChanged(*this);
}

Vec2 Body::velocity() const {
    if (b2Body* b = b2Of(state_)) {
        b2Vec2 v = b->GetLinearVelocity();
        // Frozen axes are masked on reading too, so whatever speed Box2D holds on them never
        // shows.
        return {freezeX_ ? 0.0f : v.x, freezeY_ ? 0.0f : v.y};
    }
    return {freezeX_ ? 0.0f : velocity_.x, freezeY_ ? 0.0f : velocity_.y};
}

void Body::setVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        Log::error("Body on '", gameObject().name(), "': velocity must be finite");
        return;
    }
    if (freezeX_) v.x = 0.0f;
    if (freezeY_) v.y = 0.0f;
    // Stored after the frozen axes are cleared. Without a Box2D body this copy is what velocity()
    // returns.
    velocity_ = v;
    if (b2Body* b = b2Of(state_)) b->SetLinearVelocity({v.x, v.y});
}

float Body::angularVelocity() const {
    if (freezeRotation_) return 0.0f;
    if (b2Body* b = b2Of(state_)) return b->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || freezeRotation_) return;
    angularVelocity_ = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.14 radians per second.
    if (b2Body* b = b2Of(state_)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Body::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::error("Body on '", gameObject().name(), "': gravityScale must be finite");
        return;
    }
    gravityScale_ = scale;
    if (b2Body* b = b2Of(state_)) {
        b->SetGravityScale(scale);
        b->SetAwake(true);  // a sleeping body would not notice
    }
}

bool Body::setMass(float kilograms) {
    std::string error;
    if (!positiveCheck(kilograms, error)) {
        Log::error("Body on '", gameObject().name(), "': mass ", error);
        return false;
    }
    mass_ = kilograms;
    // Does nothing unless there is a dynamic Box2D body; the field then simply holds the value.
    applyMass();
    return true;
}

void Body::setLinearDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) return;
    linearDrag_ = drag;
    if (b2Body* b = b2Of(state_)) b->SetLinearDamping(drag);
}

void Body::setAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) return;
    angularDrag_ = drag;
    if (b2Body* b = b2Of(state_)) b->SetAngularDamping(drag);
}

void Body::setContinuousCollision(bool on) {
    continuous_ = on;
    if (b2Body* b = b2Of(state_)) b->SetBullet(on);
}

void Body::setFreezePositionX(bool on) {
    freezeX_ = on;
    // The flag must be set first: velocity() then reads the axis as 0, and writing that back stops
    // it while keeping the other. A body moving at (3, 4) goes on at (0, 4).
    if (on) setVelocity(velocity());
}

void Body::setFreezePositionY(bool on) {
    freezeY_ = on;
    if (on) setVelocity(velocity());
}

void Body::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (b2Body* b = b2Of(state_)) {
        // Box2D recomputes the mass from the fixtures when this flag changes, so the authored mass
        // has to be put back afterwards.
        b->SetFixedRotation(on);
        applyMass();
    }
}

void Body::addForce(Vec2 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
        Log::error("Body on '", gameObject().name(), "': force must be finite");
        return;
    }
    b2Body* b = b2Of(state_);
    // Forces and impulses are summed apart because a force still has to be multiplied by the step
    // time and an impulse does not.
    if (!b) {
        (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    if (mode == ForceMode::Force) {
        b->ApplyForceToCenter({force.x, force.y}, true);
        world_->forceAdded();
    } else
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Body::applyPending() {
    b2Body* b = b2Of(state_);
    if (!b) return;
    // A zero sum is skipped, since applying it would wake the body for nothing.
    if (pendingForce_ != Vec2{}) {
        b->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
        world_->forceAdded();
    }
    if (pendingImpulse_ != Vec2{}) b->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
    // Reached only when a body took the sums. The early return above keeps them for a later call.
    pendingForce_ = pendingImpulse_ = {};
}

Vec2 Body::position() const {
    if (b2Body* b = b2Of(state_)) return {b->GetPosition().x, b->GetPosition().y};
    return transform().position();
}

bool Body::isAwake() const {
    b2Body* b = b2Of(state_);
    return b && b->IsAwake();
}

void Body::wakeUp() {
    if (b2Body* b = b2Of(state_)) b->SetAwake(true);
}

// Starting from ResetMassData() undoes the scaling of an earlier call, so repeated calls do not
// compound.
void Body::applyMass() {
    b2Body* b = b2Of(state_);
    // Box2D gives mass only to dynamic bodies.
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D sets the mass from the fixtures' areas (triggers weigh nothing);
    // keep their distribution and scale it to the authored mass.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Density decides as well as the reported mass, so a body with nothing but weightless fixtures
    // takes the other branch whatever mass Box2D reports.
    bool fromFixtures = false;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fromFixtures |= f->GetDensity() > 0.0f;
    if (fromFixtures && md.mass > 0.0f) {
        // For a fixed shape inertia grows in line with mass: fixtures weighing 4 with an authored
        // mass of 2 give a ratio of 0.5, and an inertia of 6 becomes 3. The centre of mass stays
        // where the fixtures put it.
        float ratio = mass_ / md.mass;
        md.I *= ratio;
    } else {
        // With no weight to take a distribution from, the mass sits at the body's origin. Zero
        // inertia makes Box2D leave rotation unaffected by torque.
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass_;
    b->SetMassData(&md);
}

ENGINE_REGISTER_COMPONENT(Body, Component);

}  // namespace engine
