#pragma once
// An enemy's bullet: a template (layer "EnemyBullet", a trigger collider and
// a kinematic Body named by `rb`) that an enemy builds as its own child for
// each shot (Spawn), so a bullet goes when the enemy that fired it goes.
// At its first frame it moves to its enemy's origin, whatever the template's
// placement. It hurts the runner once (TakeDame(damage), logging "Bullet hit
// enemy") and vanishes; it passes through everything else.
#include <string>

#include "level/AuthoredCheck.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Body;
class GameObject;
}  // namespace engine

namespace Vestro::Game::Enemy {

class BulletEnemy : public engine::Component, public AuthoredCheck {
    ENGINE_COMPONENT(BulletEnemy)
public:
    int damage = 0;
    engine::Handle<engine::Body> rb;

    static void describe(engine::ClassBuilder<BulletEnemy>& c);
    void checkAuthored(Problems& problems) const override;

    // Flies horizontally at `bulletspeed` (signed, world units per second),
    // with the enemy shooting sound.
    void Shot(float bulletspeed);
    // Flies along `direction` × `bulletspeed`, silently.
    void ShotFollow(float bulletspeed, engine::Vec2 direction);

    // A new bullet from `bullet` as the last child of `shooter`, active;
    // nullptr (with a warning naming `shooter` and `field`) when the
    // template is missing or carries no BulletEnemy.
    static BulletEnemy* Spawn(const engine::TemplateRef& bullet, engine::GameObject& shooter, const char* field);
    // The problem with an enemy's bullet field, or "" when it is usable.
    static std::string problemWith(const engine::TemplateRef& bullet);

    void onStarted() override;
    void onTriggerBegin(engine::Collider& other) override;

private:
    void fly(engine::Vec2 velocity);
    bool spent_ = false;
};

}  // namespace Vestro::Game::Enemy
