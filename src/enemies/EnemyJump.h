#pragma once
// A jumper: stands on the ground and leaps while the runner is in its catch
// sensor. Its own start step listens to the sensor (catchPlayer), sets
// gravity scale 4, freezes rotation and makes the sensor's circle collider
// rangerCatchPlayerJump in radius; it needs rigibody2D authored.
// Each frame it acts, ready (on the ground) with the runner caught: the
// animator bool "Run" and one push of jumpPower × jumpRotation in force mode.
// Touching ground (tag "Ground") makes it ready again and clears "Run", so
// it cannot jump before its first landing and jumps again on the first frame
// after each landing while the runner stays in range. Meets the runner by a
// solid collision (the base's touch).
#include "enemies/Enemy.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Vestro::Game::Enemy {

class WifiCatchPlayer;

class EnemyJump : public Enemy {
    ENGINE_COMPONENT(EnemyJump)
public:
    engine::Handle<WifiCatchPlayer> catchPlayer;
    engine::Vec2 jumpRotation;            // jump direction
    float jumpPower = 0.0f;               // force factor (newtons per unit of jumpRotation)
    float rangerCatchPlayerJump = 20.0f;  // sensor radius, world units

    static void describe(engine::ClassBuilder<EnemyJump>& c);
    void checkAuthored(Problems& problems) const override;
    void DoAction() override;
    void onCollisionBegin(const engine::Collision& collision) override;

    bool canJump() const { return isCanJump; }

protected:
    void onStarted() override;
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }
    bool ownStartStep() const override { return true; }

private:
    bool isCanJump = false;
};

}  // namespace Vestro::Game::Enemy
