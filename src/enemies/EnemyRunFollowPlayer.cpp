/*
 * Slides a ground enemy's core object towards the runner while the sensor reports a catch.
 * CatchPlayer records the sensor's state and DoAction reads it each time it acts, first serving
 * the start delay, then turning the core and calling chaseStep to move it. The delay flag is not
 * cleared on release, so it separates the first chase from later ones. Facing is decided from the
 * base's player, whereas the movement prefers the controller's current player.
 */
#include "enemies/EnemyRunFollowPlayer.h"

#include <cmath>

#include "enemies/SensorLink.h"
#include "enemies/WifiCatchPlayer.h"
#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyRunFollowPlayer, Enemy);

using engine::Log;

void EnemyRunFollowPlayer::describe(engine::ClassBuilder<EnemyRunFollowPlayer>& c) {
    c.field("runFollowSpeed", &EnemyRunFollowPlayer::runFollowSpeed)
        .field("timeDelay", &EnemyRunFollowPlayer::timeDelay)
        .field("catchSizeX", &EnemyRunFollowPlayer::catchSizeX)
        .field("catchSizeY", &EnemyRunFollowPlayer::catchSizeY)
        .field("catchPlayer", &EnemyRunFollowPlayer::catchPlayer)
        .field("coreTransform", &EnemyRunFollowPlayer::coreTransform);
    // Registered under the same string that DoAction passes to invoke, so the two must be renamed
    // together.
    c.method("delayRun", &EnemyRunFollowPlayer::delayRun);
}

void EnemyRunFollowPlayer::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    if (auto problem = SensorLink::problemWith(catchPlayer, false); !problem.empty())
        problems.errors.push_back("EnemyRunFollowPlayer.catchPlayer: " + problem);
    if (!coreTransform)
        problems.errors.push_back("EnemyRunFollowPlayer.coreTransform: empty; the chaser has nothing to move");
    if (runFollowSpeed <= 0.0f)
        problems.errors.push_back(Log::join("EnemyRunFollowPlayer.runFollowSpeed: ", runFollowSpeed,
                                            "; a chaser needs a rate above 0 to close on the runner"));
    if (catchSizeX <= 0.0f || catchSizeY <= 0.0f)
        problems.errors.push_back(Log::join("EnemyRunFollowPlayer.catchSizeX: ", catchSizeX, " by catchSizeY ",
                                            catchSizeY, "; the sensor's box needs a size above 0"));
}

void EnemyRunFollowPlayer::onStarted() {
    SensorLink::listen(*this, catchPlayer, "catchPlayer", [](Enemy& e, bool caught) { e.CatchPlayer(caught); });
    SensorLink::setBox(*this, catchPlayer, "catchPlayer", catchSizeX, catchSizeY);
    if (engine::Body* body = rigibody2D.get()) {
        body->setGravityScale(4.0f);
        body->setFreezeRotation(true);
    }
}

void EnemyRunFollowPlayer::CatchPlayer(bool catched) {
    catchedPlayer = catched;
    // Only a release touches the animator here; "Run" is set by DoAction once the delay is over
    // and a runner exists.
    if (!catched) animate("Run", false);
}

void EnemyRunFollowPlayer::DoAction() {
    if (!catchedPlayer) return;
    Log::debug("CATCHED ");
    // Until delayRun has run, acting frames end here, so the core neither turns nor moves during
    // the delay.
    if (!isDelay) {
        invoke("delayRun", timeDelay);
        return;
    }
    engine::GameObject* runner = player.get();
    if (!runner) return;
    // The core is dereferenced unchecked; missingForAction names coreTransform when the handle is
    // empty.
    engine::Transform& core = coreTransform->transform();
    if (core.position().x > runner->transform().position().x) {
        engine::Vec2 s = core.localScale();
        core.setLocalScale({std::abs(s.x), s.y});
        chaseStep();
    }
    // The position is read again after the step above. When both x values are equal neither branch
    // runs, and the core keeps its facing while "Run" is still set.
    if (core.position().x < runner->transform().position().x) {
        engine::Vec2 s = core.localScale();
        core.setLocalScale({-std::abs(s.x), s.y});
        chaseStep();
    }
    animate("Run", true);
}

// Closes a share of the horizontal gap, so the chaser slows as it gets near.
void EnemyRunFollowPlayer::chaseStep() {
    auto* gc = Controller::GameController::instance.get();
    engine::GameObject* target = gc && gc->currPlayer ? gc->currPlayer.get() : player.get();
    if (!target) return;
    engine::Transform& core = coreTransform->transform();
    const engine::Vec2 p = core.position();
    // With runFollowSpeed 3 and a 0.02 s frame, t is 0.06, and a gap of 5 closes by 0.3. The clamp
    // stops a long frame from carrying the core past its target.
    const float t = engine::clamp(runFollowSpeed * scene().time().deltaTime(), 0.0f, 1.0f);
    // The core's own y is written back, so a jumping runner does not lift the chaser.
    core.setPosition({p.x + (target->transform().position().x - p.x) * t, p.y});
}

}  // namespace Vestro::Game::Enemy
