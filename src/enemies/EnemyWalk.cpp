/*
 * Drives a walker in two phases: onStarted prepares the body and the animator, then DoAction
 * overwrites the velocity while isHitCamera is set. missingForAction reports an empty rigibody2D
 * by field name, the handle that DoAction dereferences.
 */
#include "enemies/EnemyWalk.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyWalk, Enemy);

void EnemyWalk::describe(engine::ClassBuilder<EnemyWalk>& c) { c.field("walkSpeed", &EnemyWalk::walkSpeed); }

void EnemyWalk::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (walkSpeed <= 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyWalk.walkSpeed: ", walkSpeed,
                                                    "; a walker needs a speed above 0 to walk towards the runner"));
}

void EnemyWalk::onStarted() {
    if (engine::Body* body = rigibody2D.get()) {
        body->setGravityScale(4.0f);
        body->setFreezeRotation(true);
    }
    animate("Run", true);
}

const char* EnemyWalk::missingForAction() const { return rigibody2D ? nullptr : "rigibody2D"; }

void EnemyWalk::DoAction() {
    // The full vector is replaced, so fall speed gathered since the last call is dropped:
    // walkSpeed 3 gives (-3, 0).
    if (isHitCamera) rigibody2D->setVelocity({-walkSpeed, 0.0f});
}

}  // namespace Vestro::Game::Enemy
