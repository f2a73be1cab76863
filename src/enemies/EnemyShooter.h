#pragma once
// The base of the enemies that fire straight bullets on a timer
// (EnemyFlyToPlayerAndAtt, EnemyWalkToPlayer). When the camera's view edge
// first reaches one, it logs "Shot" and fires at once, then every
// timeShotDelay seconds of game time until it is destroyed: on or off
// screen, playing or not, during its death second; a time scale of 0 holds
// the timer. Each shot builds `bulletFly` as the enemy's child, gives it
// bulletDamage and calls its Shot with bulletSpeed (which the start steps
// negate, so a positive authored speed fires left).
//
// A timeShotDelay of 0 or below would fire every frame: it is refused with a
// warning naming the object and the field, and the enemy never shoots.
#include "enemies/Enemy.h"
#include "platform/assets/AssetRefs.h"

namespace Vestro::Game::Enemy {

class EnemyShooter : public Enemy {
    ENGINE_COMPONENT(EnemyShooter)
public:
    float bulletSpeed = 0.0f;       // world units per second; negated at start
    int bulletDamage = 0;           // given to each bullet
    float timeShotDelay = 0.0f;     // seconds of game time between shots
    engine::TemplateRef bulletFly;  // the bullet template; its root carries BulletEnemy

    static void describe(engine::ClassBuilder<EnemyShooter>& c);
    void checkAuthored(Problems& problems) const override;
    void ExtendHitCamera() override;
    // One shot; called by name by the repeating timer.
    void ShotBulletFlyToPlayerAndAttack();

protected:
    bool ownStartStep() const override { return true; }
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }
};

}  // namespace Vestro::Game::Enemy
