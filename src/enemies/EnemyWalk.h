#pragma once
// A walker: once the camera's view edge has reached it, it walks left at
// walkSpeed (the whole velocity each frame it acts, so its vertical speed is
// 0 then). Its own start step: gravity scale 4, rotation frozen, animator
// bool "Run"; it needs rigibody2D authored. Meets the runner by a solid
// collision (the base's touch).
#include "enemies/Enemy.h"

namespace Vestro::Game::Enemy {

class EnemyWalk : public Enemy {
    ENGINE_COMPONENT(EnemyWalk)
public:
    float walkSpeed = 0.0f;  // world units per second, leftwards

    static void describe(engine::ClassBuilder<EnemyWalk>& c);
    void checkAuthored(Problems& problems) const override;
    void DoAction() override;

protected:
    void onStarted() override;
    const char* missingForAction() const override;
    bool ownStartStep() const override { return true; }
};

}  // namespace Vestro::Game::Enemy
