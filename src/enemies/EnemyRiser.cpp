/*
 * Runs an enemy through a one-way sequence: waiting, rising, homing on the runner, then sinking
 * and being destroyed. Sensor reports start the rise and drive the shooting, the Fly routine
 * carries out both vertical moves over several frames, and DoAction handles homing and starts the
 * descent. They coordinate through isFly (rise requested), isFlyed (up and homing) and
 * isChangeDown (descent begun). The order in which these flags change is what keeps two moves from
 * placing the enemy at once.
 */
#include "enemies/EnemyRiser.h"

#include <cmath>

#include "enemies/BulletEnemy.h"
#include "enemies/SensorLink.h"
#include "enemies/WifiCatchPlayer.h"
#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyRiser, Enemy);

using engine::Log;

void EnemyRiser::describe(engine::ClassBuilder<EnemyRiser>& c) {
    c.field("catchPlayer", &EnemyRiser::catchPlayer)
        .field("catchPlayerFlyUp", &EnemyRiser::catchPlayerFlyUp)
        .field("rangerFlyUp", &EnemyRiser::rangerFlyUp)
        .field("rangerUpFromGroundAndShot", &EnemyRiser::rangerUpFromGroundAndShot)
        .field("bulletFly", &EnemyRiser::bulletFly)
        .field("bulletSpeed", &EnemyRiser::bulletSpeed)
        .field("shootInterval", &EnemyRiser::shootInterval)
        .field("flyUpDistance", &EnemyRiser::flyUpDistance)
        .field("timeFlyUp", &EnemyRiser::timeFlyUp)
        .field("speedRun", &EnemyRiser::speedRun)
        .field("timeRun", &EnemyRiser::timeRun);
}

void EnemyRiser::checkAuthored(Problems& problems) const {
    Enemy::checkAuthored(problems);
    const std::string cls(className());
    if (auto problem = SensorLink::problemWith(catchPlayer, true); !problem.empty())
        problems.errors.push_back(cls + ".catchPlayer: " + problem);
    if (auto problem = SensorLink::problemWith(catchPlayerFlyUp, true); !problem.empty())
        problems.errors.push_back(cls + ".catchPlayerFlyUp: " + problem);
    if (auto problem = BulletEnemy::problemWith(bulletFly); !problem.empty())
        problems.errors.push_back(cls + ".bulletFly: " + problem);
    if (timeFlyUp <= 0.0f)
        problems.errors.push_back(Log::join(cls, ".timeFlyUp: ", timeFlyUp,
                                            "; the rise must take more than 0 s (the enemy would never rise)"));
    if (shootInterval <= 0.0f)
        problems.errors.push_back(Log::join(cls, ".shootInterval: ", shootInterval,
                                            "; the time between shots must be above 0 (the enemy would not shoot)"));
    if (bulletSpeed <= 0.0f)
        problems.errors.push_back(Log::join(cls, ".bulletSpeed: ", bulletSpeed, "; a bullet needs a speed above 0"));
    if (rangerFlyUp <= 0.0f || rangerUpFromGroundAndShot <= 0.0f)
        problems.errors.push_back(Log::join(cls, ".rangerFlyUp: ", rangerFlyUp, ", rangerUpFromGroundAndShot: ",
                                            rangerUpFromGroundAndShot, "; a sensor's radius must be above 0"));
}

void EnemyRiser::onStarted() {
    SensorLink::listen(*this, catchPlayer, "catchPlayer", [](Enemy& e, bool caught) { e.CatchPlayer(caught); });
    SensorLink::setRadius(*this, catchPlayer, "catchPlayer", rangerUpFromGroundAndShot);
    // The cast is valid because the listener is registered with this object, which is an
    // EnemyRiser.
    SensorLink::listen(*this, catchPlayerFlyUp, "catchPlayerFlyUp",
                       [](Enemy& e, bool caught) { static_cast<EnemyRiser&>(e).CatchFlyUp(caught); });
    SensorLink::setRadius(*this, catchPlayerFlyUp, "catchPlayerFlyUp", rangerFlyUp);
    if (engine::Body* body = rigibody2D.get()) {
        body->setGravityScale(4.0f);
        body->setFreezeRotation(true);
    }
    timeShotCount = shootInterval;  // the first report fires at once
}

void EnemyRiser::CatchFlyUp(bool) {
    animate(riseBool(), true);
    if (isFly) return;
    // Set before the timeFlyUp check, so a refused rise warns a single time and later reports stop
    // at the test above.
    isFly = true;
    if (timeFlyUp <= 0.0f) {
        Log::warning(className(), " on '", gameObject().name(), "': field 'timeFlyUp' is ", timeFlyUp,
                     "; it must be above 0, so the enemy does not rise");
        return;
    }
    // The body must be kinematic before the routine starts, or gravity scale 4 would pull against
    // the height written each frame.
    leaveTheGround();
    const float y = transform().position().y;
    startRoutine(Fly(y, y + flyUpDistance, timeFlyUp));
}

void EnemyRiser::leaveTheGround() {
    if (engine::Body* body = rigibody2D.get()) {
        body->setType(engine::BodyType::Kinematic);
        body->setVelocity({0.0f, 0.0f});
    }
}

// Moves the height linearly from one value to the other, one step per frame. The caller must pass
// a time above 0, since the rate divides by it. With time 2 the rate is 0.5, so a 0.1 s frame
// advances progress by 0.05.
engine::Routine EnemyRiser::Fly(float from, float to, float time, bool isFlyDown) {
    float progress = 0.0f;
    const float rate = 1.0f / time;
    while (progress < 1.0f) {
        progress += scene().time().deltaTime() * rate;
        // x is read again each frame, so the routine changes the height and leaves any sideways
        // movement alone.
        const float x = transform().position().x;
        // The clamp makes the last step land exactly on the target: a progress of 1.03 counts as
        // 1.
        transform().setPosition({x, from + (to - from) * engine::clamp(progress, 0.0f, 1.0f)});
        co_await engine::NextFrame{};
    }
    if (isFlyDown) {
        scene().destroy(gameObject());
        co_return;
    }
    animate("Fly", true);
    // The flag and the homing clock are set without a wait between them, so DoAction cannot see a
    // risen enemy with a stale timeStart.
    isFlyed = true;
    timeStart = scene().time().time();
}

void EnemyRiser::DoAction() {
    const double elapsed = scene().time().time() - timeStart;
    if (elapsed >= timeRun) {
        // Before the rise ends timeStart is still 0, so elapsed may already exceed timeRun; this
        // test keeps that from starting a descent.
        if (!isFlyed) return;
        if (!isChangeDown) {
            animate("JumpDown", true);
            const float y = transform().position().y;
            // The descent is relative to the current height: if homing ended at 9 and
            // flyUpDistance is 4, it sinks to 5.
            startRoutine(Fly(y, y - flyUpDistance, timeFlyUp, true));
            // Clearing isFlyed stops the homing, which would otherwise write positions against the
            // descent routine.
            isFlyed = false;
            isChangeDown = true;
            return;
        }
    }
    if (!isFlyed || isDied) return;
    auto* gc = Controller::GameController::instance.get();
    // The controller's current player is preferred; the base's player handle is the fallback.
    engine::GameObject* target = gc && gc->currPlayer ? gc->currPlayer.get() : player.get();
    if (!target) return;
    const engine::Vec2 p = transform().position();
    // With speedRun 2 and a 0.02 s frame, t is 0.04, so a gap of 10 closes by 0.4. The steps
    // shrink as the gap does, and the clamp prevents overshooting on a long frame.
    const float t = engine::clamp(speedRun * scene().time().deltaTime(), 0.0f, 1.0f);
    transform().setPosition(p + (target->transform().position() - p) * t);
}

// Reports are dropped while the enemy is not up, unless the derived class answers then. A handled
// release also sets the attack bool and turns the enemy, but does not advance the shot timer.
void EnemyRiser::CatchPlayer(bool catched) {
    if (!isFlyed && !answersWhileDown()) return;
    animate(attackBool(), true);
    catchedPlayer = catched;
    if (!isDied) EnemyUpAndShots(catched);
}

void EnemyRiser::EnemyUpAndShots(bool attack) {
    engine::GameObject* runner = player.get();
    if (runner) {
        engine::Vec2 s = transform().localScale();
        // Taking the absolute value first makes facing repeatable: further reports from the same
        // side leave the sign alone. Negative x faces a runner on the left.
        if (transform().position().x > runner->transform().position().x)
            transform().setLocalScale({-std::abs(s.x), s.y});
        s = transform().localScale();
        if (transform().position().x < runner->transform().position().x)
            transform().setLocalScale({std::abs(s.x), s.y});
    }
    if (!attack) return;
    if (shootInterval <= 0.0f) {
        if (!warnedInterval_)
            Log::warning(className(), " on '", gameObject().name(), "': field 'shootInterval' is ", shootInterval,
                         "; it must be above 0, so the enemy does not shoot");
        warnedInterval_ = true;
        return;
    }
    timeShotCount += scene().time().fixedDeltaTime();
    // With no runner the count is kept, so a shot that is due goes off on a later attack report
    // that has one. With shootInterval 1 and a 0.02 s step, shots come about 50 reports apart.
    if (timeShotCount < shootInterval || !runner) return;
    // Reset before the spawn, so a failed spawn also waits a full interval before the next try.
    timeShotCount = 0.0f;
    // Normalized so that the runner's distance does not affect the aim vector's length;
    // bulletSpeed is passed separately.
    const engine::Vec2 dir = (runner->transform().position() - transform().position()).normalized();
    if (BulletEnemy* bullet = BulletEnemy::Spawn(bulletFly, gameObject(), "bulletFly"))
        bullet->ShotFollow(bulletSpeed, dir);
}

}  // namespace Vestro::Game::Enemy
