/*
 * Sends a flyer level and leftwards at a fixed speed once the camera has touched it.
 */
#include "enemies/EnemyFlyToPlayer.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyFlyToPlayer, Enemy);

void EnemyFlyToPlayer::describe(engine::ClassBuilder<EnemyFlyToPlayer>& c) {
    c.field("flySpeed", &EnemyFlyToPlayer::flySpeed);
}

void EnemyFlyToPlayer::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (flySpeed <= 0.0f)
        problems.errors.push_back(
            engine::Log::join("EnemyFlyToPlayer.flySpeed: ", flySpeed,
                              "; a speed above 0 flies at the runner, 0 or below never reaches it"));
}

void EnemyFlyToPlayer::onStarted() {
    engine::Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
    // An authored 4 becomes -4, hence the leftward flight; running this step twice would undo both
    // flips. The base start step is not called, so rigibody2D stays as authored.
    flySpeed = -flySpeed;
    animate("Run", true);
}

void EnemyFlyToPlayer::DoAction() {
    if (isHitCamera) rigibody2D->setVelocity({flySpeed, 0.0f});
}

}  // namespace Vestro::Game::Enemy
