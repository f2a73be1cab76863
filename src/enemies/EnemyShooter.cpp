/*
 * Fires bullets on a repeating timer that starts when the camera reaches the enemy.
 * ExtendHitCamera checks the interval and starts the timer, which calls the shot method by name;
 * that method spawns a bullet, hands it its damage and launches it. A failed spawn ends the timer.
 */
#include "enemies/EnemyShooter.h"

#include "enemies/BulletEnemy.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyShooter, Enemy);

using engine::Log;

void EnemyShooter::describe(engine::ClassBuilder<EnemyShooter>& c) {
    c.field("bulletSpeed", &EnemyShooter::bulletSpeed)
        .field("bulletDamage", &EnemyShooter::bulletDamage)
        .field("timeShotDelay", &EnemyShooter::timeShotDelay)
        .field("bulletFly", &EnemyShooter::bulletFly);
    // The timer finds the method by this string, so it must match the ones given to
    // invokeRepeating and cancelInvoke.
    c.method("ShotBulletFlyToPlayerAndAttack", &EnemyShooter::ShotBulletFlyToPlayerAndAttack);
}

void EnemyShooter::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    const std::string cls(className());
    if (timeShotDelay <= 0.0f)
        problems.errors.push_back(Log::join(cls, ".timeShotDelay: ", timeShotDelay,
                                            "; the time between shots must be above 0 (the enemy would not shoot)"));
    if (auto problem = BulletEnemy::problemWith(bulletFly); !problem.empty())
        problems.errors.push_back(cls + ".bulletFly: " + problem);
}

void EnemyShooter::ExtendHitCamera() {
    if (timeShotDelay <= 0.0f) {
        Log::warning(className(), " on '", gameObject().name(), "': field 'timeShotDelay' is ", timeShotDelay,
                     "; it must be above 0, so the enemy does not shoot");
        return;
    }
    Log::debug("Shot");
    // The first delay is 0: with timeShotDelay 1.5, shots fall at 0, 1.5 and 3 seconds after this
    // call.
    invokeRepeating("ShotBulletFlyToPlayerAndAttack", 0.0f, timeShotDelay);
}

void EnemyShooter::ShotBulletFlyToPlayerAndAttack() {
    BulletEnemy* bullet = BulletEnemy::Spawn(bulletFly, gameObject(), "bulletFly");
    if (!bullet) {
        cancelInvoke("ShotBulletFlyToPlayerAndAttack");  // warned once; the enemy flies on unarmed
        return;
    }
    bullet->damage = bulletDamage;
    // bulletSpeed is read at each shot, so a derived start step must have set its sign before the
    // first one.
    bullet->Shot(bulletSpeed);
}

}  // namespace Vestro::Game::Enemy
