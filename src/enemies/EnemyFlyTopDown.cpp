/*
 * Moves a flyer up and down between two heights measured from originPos, using one flag as the
 * memory of its direction. Each action writes the velocity for the current direction, then
 * compares the height with the bounds to choose the next one.
 */
#include "enemies/EnemyFlyTopDown.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyFlyTopDown, Enemy);

void EnemyFlyTopDown::describe(engine::ClassBuilder<EnemyFlyTopDown>& c) {
    c.field("flyTopDownSpeed", &EnemyFlyTopDown::flyTopDownSpeed)
        .field("distanceTopDown", &EnemyFlyTopDown::distanceTopDown);
}

void EnemyFlyTopDown::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (flyTopDownSpeed <= 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyFlyTopDown.flyTopDownSpeed: ", flyTopDownSpeed,
                                                    "; a patrol needs a speed above 0 to reach its bounds"));
    if (distanceTopDown < 0.0f)
        problems.errors.push_back(
            engine::Log::join("EnemyFlyTopDown.distanceTopDown: ", distanceTopDown,
                              "; a patrol half-height below 0 puts the top bound under the bottom one"));
}

void EnemyFlyTopDown::DoAction() {
    rigibody2D->setVelocity({0.0f, flyTop ? -flyTopDownSpeed : flyTopDownSpeed});
    const float y = transform().position().y;
    // Inequalities are used because a frame can step past a bound. From a start height of 5 with
    // distanceTopDown 2, reaching 7.1 turns it down and 2.9 turns it up.
    if (y >= originPos.y + distanceTopDown) flyTop = true;
    if (y <= originPos.y - distanceTopDown) flyTop = false;
}

}  // namespace Vestro::Game::Enemy
