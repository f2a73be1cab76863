/*
 * Sends a shooting flyer left by flipping the signs of its authored speeds at start, after which
 * the frame action just writes the stored speed to the body and the base's timer does the firing.
 */
#include "enemies/EnemyFlyToPlayerAndAtt.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyFlyToPlayerAndAtt, EnemyShooter);

void EnemyFlyToPlayerAndAtt::describe(engine::ClassBuilder<EnemyFlyToPlayerAndAtt>& c) {
    c.field("flyAttackSpeed", &EnemyFlyToPlayerAndAtt::flyAttackSpeed);
}

void EnemyFlyToPlayerAndAtt::checkAuthored(Problems& problems) const {
    EnemyShooter::checkAuthored(problems);
    if (flyAttackSpeed < 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyFlyToPlayerAndAtt.flyAttackSpeed: ", flyAttackSpeed,
                                                    "; below 0 the flyer flies away from the runner"));
}

void EnemyFlyToPlayerAndAtt::onStarted() {
    // The bullet's damage is given to each copy as it is fired (EnemyShooter).
    engine::Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
    // An authored 3 becomes -3, giving velocity {-3, 0}; running this step a second time would
    // send it right again.
    flyAttackSpeed = -flyAttackSpeed;
    bulletSpeed = -bulletSpeed;
    animate("Run", true);
}

void EnemyFlyToPlayerAndAtt::DoAction() {
    // Vertical speed is overwritten with 0 on these frames, so the flight stays level.
    if (isHitCamera) rigibody2D->setVelocity({flyAttackSpeed, 0.0f});
}

}  // namespace Vestro::Game::Enemy
