/*
 * Makes a shooter walk: onStarted turns both its shots and its sprite around on the x axis, and
 * DoAction sets a leftward velocity once isHitCamera is true. Shooting itself stays with the
 * EnemyShooter base.
 */
#include "enemies/EnemyWalkToPlayer.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyWalkToPlayer, EnemyShooter);

void EnemyWalkToPlayer::describe(engine::ClassBuilder<EnemyWalkToPlayer>& c) {
    c.field("walkToPlayerSpeed", &EnemyWalkToPlayer::walkToPlayerSpeed);
}

void EnemyWalkToPlayer::checkAuthored(Problems& problems) const {
    EnemyShooter::checkAuthored(problems);
    // Zero passes here, unlike in EnemyWalk: such an enemy simply holds its x position.
    if (walkToPlayerSpeed < 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyWalkToPlayer.walkToPlayerSpeed: ", walkToPlayerSpeed,
                                                    "; below 0 the walker walks away from the runner"));
}

void EnemyWalkToPlayer::onStarted() {
    if (engine::Body* body = rigibody2D.get()) body->setGravityScale(4.0f);
    // This sign change and the scale flip below both cancel out if run twice, so the step must run
    // once per enemy. A scale of (2, 1) becomes (-2, 1): mirrored, same size.
    bulletSpeed = -bulletSpeed;
    if (engine::Body* body = rigibody2D.get()) body->setFreezeRotation(true);
    engine::Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
    animate("Run", true);
}

void EnemyWalkToPlayer::DoAction() {
    if (isHitCamera) rigibody2D->setVelocity({-walkToPlayerSpeed, 0.0f});
}

}  // namespace Vestro::Game::Enemy
