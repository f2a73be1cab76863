#pragma once
// The base of the runner's projectiles: a component on a projectile template
// (tag "Bullet"), with its flight speed. Both Shoot forms do nothing here;
// Bullet flies.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"

class BulletCore : public engine::Component {
    ENGINE_COMPONENT(BulletCore)
public:
    float speed = 0.0f;  // world units per second

    static void describe(engine::ClassBuilder<BulletCore>& c);
    virtual void Shoot(engine::Vec2 target) { (void)target; }
    virtual void Shoot(engine::Vec2 target, float speed) { (void)target, (void)speed; }
};
