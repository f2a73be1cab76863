#pragma once
// The base of the two rising enemies (EnemyUpAndAtt, EnemyUpAndShot), which
// lie in wait on the ground with two catch sensors.
//
//   rise     the first report of any kind from the rise sensor
//            (catchPlayerFlyUp) lifts it flyUpDistance over timeFlyUp
//            seconds of game time; later reports only set the rise bool
//   homing   for timeRun seconds after the rise it moves speedRun × the
//            frame's game time (at most all) of the way to the runner each
//            frame it acts (on screen, playing, not dying)
//   descent  then it sinks flyUpDistance from wherever homing left it, over
//            timeFlyUp, and is removed at the bottom (no death, no sound)
//   attack   each report from the attack sensor (catchPlayer) faces the
//            runner and, while it is caught, counts the physics step towards
//            shootInterval: the first report fires at once, later shots need
//            shootInterval seconds of contact, counted across visits. Each
//            shot is `bulletFly` aimed at the runner (BulletEnemy::ShotFollow)
//   touch    the base's solid collision: the runner hurt, the enemy dying
//
// The rise and the descent move the enemy whether it acts or not. From the
// rise on its Body is kinematic: nothing but these moves places it.
// A timeFlyUp or shootInterval of 0 or below (a division by zero, a shot
// every step) is refused with a warning naming the object and the field:
// the enemy then never rises, or never shoots.
//
// The twins differ in the bool names and in whether an unrisen (or
// descending) enemy answers the attack sensor.
#include "enemies/Enemy.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"

namespace Vestro::Game::Enemy {

class WifiCatchPlayer;

class EnemyRiser : public Enemy {
    ENGINE_COMPONENT(EnemyRiser)
public:
    engine::Handle<WifiCatchPlayer> catchPlayer;       // attack sensor
    engine::Handle<WifiCatchPlayer> catchPlayerFlyUp;  // rise sensor
    float rangerFlyUp = 20.0f;                         // rise sensor radius, world units
    float rangerUpFromGroundAndShot = 20.0f;           // attack sensor radius
    engine::TemplateRef bulletFly;                     // its root carries BulletEnemy (with its damage)
    float bulletSpeed = 0.0f;                          // along the aim, world units per second
    float shootInterval = 0.0f;                        // seconds of contact between shots
    float flyUpDistance = 0.0f;                        // world units
    float timeFlyUp = 0.0f;                            // seconds of game time, rise and descent each
    float speedRun = 0.0f;                             // share of the distance to the runner closed per second
    float timeRun = 0.0f;                              // seconds of homing

    static void describe(engine::ClassBuilder<EnemyRiser>& c);
    void checkAuthored(Problems& problems) const override;
    void DoAction() override;
    void CatchPlayer(bool catched) override;
    // The rise sensor's listener; the argument is not consulted.
    void CatchFlyUp(bool flyCatched);
    void EnemyUpAndShots(bool attack);

    bool risen() const { return isFlyed; }
    bool rising() const { return isFly; }
    bool descending() const { return isChangeDown; }

protected:
    void onStarted() override;
    bool ownStartStep() const override { return true; }
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }

    virtual const char* riseBool() const = 0;    // set by each rise report
    virtual const char* attackBool() const = 0;  // set by each handled attack report
    virtual bool answersWhileDown() const = 0;   // handles attack reports before the rise and in the descent

private:
    engine::Routine Fly(float from, float to, float time, bool isFlyDown = false);
    // Its Body turns kinematic at the rise: from then on the rise, the homing
    // and the descent place it, and neither gravity between frames nor the
    // ground under the descent may push it off that path.
    void leaveTheGround();
    float timeShotCount = 0.0f;
    bool isFly = false;
    bool isFlyed = false;
    bool isChangeDown = false;
    double timeStart = 0.0;
    bool warnedInterval_ = false;
};

}  // namespace Vestro::Game::Enemy
