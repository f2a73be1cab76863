#pragma once
// Base of the collider shapes (BoxCollider, CircleCollider, PolygonCollider,
// EdgeCollider). A collider moves with the nearest Body on its object or an
// ancestor; with none it is static (a static body of its own that follows
// the transform when the game moves it). Its object's layer is its physics
// layer (PhysicsWorld::setLayersCollide). Shapes scale with the object.
//
// Enabled flag: disabling the component (or deactivating the object) takes
// the collider out of the simulation; open contacts end (see PhysicsWorld.h).
// Offset, sizes and material may change at any time: the fixture is rebuilt
// and contacts that still overlap after the next step carry on without a new
// begin. Changing the trigger flag ends the open contacts at once; they
// begin again, of the new kind, in the next step.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Body;
class PhysicsWorld;
namespace detail {
struct ColliderState;
}

class Collider : public Component {
    ENGINE_COMPONENT(Collider)
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    bool setOffset(Vec2 offset);  // false (and a log line) unless finite
    float friction() const { return friction_; }
    bool setFriction(float friction);  // 0 or more
    float bounciness() const { return bounciness_; }
    bool setBounciness(float bounciness);  // 0 or more; 1 bounces back at full speed

    // The Body it moves with; nullptr when static or not in the simulation.
    Body* attachedBody() const;
    // In the simulation now (active, enabled, in a scene with a PhysicsWorld, with a usable shape).
    bool isSimulated() const;

    // The outline in the object's local space, offset included. False with
    // `error` set when the current values make no shape.
    virtual bool shape(ColliderShape& out, std::string& error) const = 0;

    static void describe(ClassBuilder<Collider>& c);

protected:
    Collider();
    // Subclasses call this after changing their outline.
    void shapeChanged();
    // "BoxCollider on 'Enemy'", for log lines.
    std::string where() const;

private:
    friend class PhysicsWorld;
    void onShown() final;
    void onHidden() final;
    void onDestroyed() final;

    bool trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
    bool warnedNoWorld_ = false;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
