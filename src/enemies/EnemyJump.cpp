/*
 * Makes a ground enemy leap at a runner its sensor has caught, one push per landing. The sensor's
 * reports go through CatchPlayer, the ground collision sets isCanJump, and DoAction jumps when
 * both conditions hold. The start step wires the sensor and prepares the body.
 */
#include "enemies/EnemyJump.h"

#include "enemies/SensorLink.h"
#include "enemies/WifiCatchPlayer.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyJump, Enemy);

void EnemyJump::describe(engine::ClassBuilder<EnemyJump>& c) {
    c.field("catchPlayer", &EnemyJump::catchPlayer)
        .field("jumpRotation", &EnemyJump::jumpRotation)
        .field("jumpPower", &EnemyJump::jumpPower)
        .field("rangerCatchPlayerJump", &EnemyJump::rangerCatchPlayerJump);
}

void EnemyJump::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (auto problem = SensorLink::problemWith(catchPlayer, true); !problem.empty())
        problems.errors.push_back("EnemyJump.catchPlayer: " + problem);
    if (rangerCatchPlayerJump <= 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyJump.rangerCatchPlayerJump: ", rangerCatchPlayerJump,
                                                    "; the sensor's radius must be above 0"));
    if (jumpPower <= 0.0f || jumpRotation.y <= 0.0f)
        problems.errors.push_back(engine::Log::join("EnemyJump.jumpPower: ", jumpPower, " along jumpRotation (",
                                                    jumpRotation.x, ", ", jumpRotation.y,
                                                    "); a jump needs a power above 0 and an upward direction"));
}

void EnemyJump::onStarted() {
    SensorLink::listen(*this, catchPlayer, "catchPlayer", [](Enemy& e, bool caught) { e.CatchPlayer(caught); });
    // An empty body handle skips the setup here, while DoAction uses the handle unchecked and
    // relies on missingForAction naming it.
    if (engine::Body* body = rigibody2D.get()) {
        body->setGravityScale(4.0f);
        body->setFreezeRotation(true);
    }
    SensorLink::setRadius(*this, catchPlayer, "catchPlayer", rangerCatchPlayerJump);
}

void EnemyJump::DoAction() {
    if (!isCanJump || !catchedPlayer) return;
    // Readiness is spent before the push, so the frames in the air add no further force; the next
    // ground contact restores it.
    isCanJump = false;
    animate("Run", true);
    // The direction is not normalized, so its length scales the jump too: jumpRotation (1, 2) with
    // jumpPower 300 pushes with (300, 600).
    rigibody2D->addForce(jumpRotation * jumpPower, engine::ForceMode::Force);
}

void EnemyJump::onCollisionBegin(const engine::Collision& collision) {
    // The base handles the touch with the runner, so this override must keep calling it.
    Enemy::onCollisionBegin(collision);
    if (collision.gameObject && collision.gameObject->compareTag("Ground")) {
        isCanJump = true;
        animate("Run", false);
    }
}

}  // namespace Vestro::Game::Enemy
