#pragma once
// A shooting walker (see EnemyShooter): its own start step sets gravity
// scale 4, negates bulletSpeed, freezes rotation, negates its local scale x
// and sets the animator bool "Run"; once the camera's view edge has reached
// it, it walks left at walkToPlayerSpeed and fires. Meets the runner by a
// solid collision (the base's touch).
#include "enemies/EnemyShooter.h"

namespace Vestro::Game::Enemy {

class EnemyWalkToPlayer : public EnemyShooter {
    ENGINE_COMPONENT(EnemyWalkToPlayer)
public:
    float walkToPlayerSpeed = 0.0f;  // world units per second, leftwards

    static void describe(engine::ClassBuilder<EnemyWalkToPlayer>& c);
    void checkAuthored(Problems& problems) const override;
    void DoAction() override;

protected:
    void onStarted() override;
};

}  // namespace Vestro::Game::Enemy
