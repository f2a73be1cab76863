/*
 * Gives a flyer a constant level velocity from the moment the camera's view edge has reached it.
 */
#include "enemies/EnemyFlyWithPlayer.h"

#include "platform/assets/Fields.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyFlyWithPlayer, Enemy);

void EnemyFlyWithPlayer::describe(engine::ClassBuilder<EnemyFlyWithPlayer>& c) {
    c.field("flyWithPlayerSpeed", &EnemyFlyWithPlayer::flyWithPlayerSpeed);
}

void EnemyFlyWithPlayer::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    // Just an exact 0 is reported; a negative speed passes and flies the enemy left.
    if (flyWithPlayerSpeed == 0.0f)
        problems.errors.push_back("EnemyFlyWithPlayer.flyWithPlayerSpeed: 0; the flyer would hang where it is");
}

void EnemyFlyWithPlayer::DoAction() {
    if (isHitCamera) rigibody2D->setVelocity({flyWithPlayerSpeed, 0.0f});
}

}  // namespace Vestro::Game::Enemy
