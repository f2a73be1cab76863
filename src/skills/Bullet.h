#pragma once
// A projectile of the runner's skills (tag "Bullet", layer "Bullet", a
// trigger collider and a kinematic Body): it flies in a straight line to a
// point at `speed`, with a flash easing, on game time, and is destroyed when
// it gets there. Touching an object tagged "TrapSlow", "Trap" or "Monster"
// (a trigger contact or a collision) destroys that object and the
// projectile, with no death of the other's own; anything else it flies past.
// A flight of no length (or at no speed) ends at once: the projectile is
// destroyed at the end of the frame without flying.
#include "skills/BulletCore.h"

class Bullet : public BulletCore {
    ENGINE_COMPONENT(Bullet)
public:
    // Flies to `target` at `speed`, with the shooting sound.
    void Shoot(engine::Vec2 target) override;
    // Sets `speed`, then flies to `target`, silently.
    void Shoot(engine::Vec2 target, float speed) override;

    void onTriggerBegin(engine::Collider& other) override;
    void onCollisionBegin(const engine::Collision& collision) override;

private:
    void fly(engine::Vec2 target);
    void hit(engine::GameObject& other);
    bool spent_ = false;
};
