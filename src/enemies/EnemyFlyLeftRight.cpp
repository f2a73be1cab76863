/*
 * Moves a flyer back and forth between two bounds around originPos, which the base start step
 * records. Each DoAction applies flyToLeft to the art and the velocity, then compares the position
 * with the bounds to set flyToLeft for the next call.
 */
#include "enemies/EnemyFlyLeftRight.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyFlyLeftRight, Enemy);

void EnemyFlyLeftRight::describe(engine::ClassBuilder<EnemyFlyLeftRight>& c) {
    c.field("flyLeftRightSpeed", &EnemyFlyLeftRight::flyLeftRightSpeed)
        .field("distanceLeftRight", &EnemyFlyLeftRight::distanceLeftRight);
}

void EnemyFlyLeftRight::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (flyLeftRightSpeed <= 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyFlyLeftRight.flyLeftRightSpeed: ", flyLeftRightSpeed,
                                                    "; a patrol needs a speed above 0 to reach its bounds"));
    if (distanceLeftRight < 0.0f)
        problems.errors.push_back(
            engine::Log::join("EnemyFlyLeftRight.distanceLeftRight: ", distanceLeftRight,
                              "; a patrol half-width below 0 puts the right bound left of the left one"));
}

void EnemyFlyLeftRight::DoAction() {
    engine::Vec2 s = transform().localScale();
    // The absolute value makes this repeatable every frame: 2 or -2 becomes -2 leftwards and 2
    // rightwards.
    s.x = flyToLeft ? -std::abs(s.x) : std::abs(s.x);
    transform().setLocalScale(s);
    rigibody2D->setVelocity({flyToLeft ? -flyLeftRightSpeed : flyLeftRightSpeed, 0.0f});
    const float x = transform().position().x;
    // Started at 10 with a distance of 3, it turns left at 13 or beyond and right at 7 or below;
    // in between, flyToLeft keeps its value.
    if (x >= originPos.x + distanceLeftRight) flyToLeft = true;
    if (x <= originPos.x - distanceLeftRight) flyToLeft = false;
}

}  // namespace Vestro::Game::Enemy
