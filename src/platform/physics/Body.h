#pragma once
// A physics body: makes its object (and the colliders on it and on its
// children without a Body of their own) move under Box2D.
//
//   Dynamic    moved by gravity, forces, velocity and contacts
//   Kinematic  moved only by its velocity (or its transform); pushes dynamic
//              bodies and is never pushed
//   Static     never moves by itself; the game may still move its transform
//
// Units: world units, seconds, degrees for angles; mass in kilograms (the
// authored mass, whatever the colliders' areas; triggers weigh nothing).
// Box2D caps a step's travel at 2 units: 120 units/s at 60 steps a second.
// The transform and the body stay in step: a transform the game moved (or a
// parent of it) moves the body before the next physics step; after a step
// the body writes its world position and z rotation back to the transform.
// With freezePositionX physics never changes the body's x (the game may: it
// moves the transform), likewise y; freezeRotation keeps the angle.
// Needs a PhysicsWorld in the scene (added before the object is shown).
// Not to be called from Box2D callbacks (the engine never exposes any).
#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class BodyType { Dynamic, Kinematic, Static };

enum class ForceMode {
    Force,    // over the next physics step: the body gains force x step / mass of speed
    Impulse,  // at once: the body gains impulse / mass of speed
};

class Body : public Component {
    ENGINE_COMPONENT(Body)
public:
    Body();
    ~Body() override;

    BodyType type() const { return type_; }
    void setType(BodyType type);

    // Velocity in world units per second; a frozen axis reads 0 and ignores writes.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float mass() const { return mass_; }
    bool setMass(float kilograms);  // false (and a log line) unless positive
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Continuous collision against other moving bodies (Box2D "bullet").
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool on);

    bool freezePositionX() const { return freezeX_; }
    bool freezePositionY() const { return freezeY_; }
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezePositionX(bool on);
    void setFreezePositionY(bool on);
    void setFreezeRotation(bool on);

    // Only dynamic bodies respond. Force mode acts in the next physics step
    // (forces added in one step's hooks add up), impulse mode at once.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

    // The simulated world position (the transform's once written back).
    Vec2 position() const;
    bool isAwake() const;
    void wakeUp();

    static void describe(ClassBuilder<Body>& c);

private:
    friend class PhysicsWorld;
    void onShown() override;
    void onHidden() override;
    void onDestroyed() override;
    void applyMass();     // Box2D recomputes mass from fixtures; ours wins
    void applyPending();  // forces and velocity given before the Box2D body existed

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool continuous_ = false;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool freezeRotation_ = false;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;
    PhysicsWorld* world_ = nullptr;
    bool warnedNoWorld_ = false;
    std::unique_ptr<detail::BodyState> state_;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<const char*, BodyType> values[] = {
        {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
};

}  // namespace engine
