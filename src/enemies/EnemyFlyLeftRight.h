#pragma once
// A flyer patrolling left and right, distanceLeftRight either side of where
// it started, at flyLeftRightSpeed; it starts rightwards and mirrors its art
// to face the way it flies (local scale x). A bound passed takes effect on
// the next frame's velocity. Meets the runner through its trigger (the
// template makes its collider one; SetCollider leaves it as authored).
#include "enemies/Enemy.h"

namespace Vestro::Game::Enemy {

class EnemyFlyLeftRight : public Enemy {
    ENGINE_COMPONENT(EnemyFlyLeftRight)
public:
    float flyLeftRightSpeed = 0.0f;  // world units per second
    float distanceLeftRight = 0.0f;  // patrol half-width, world units

    static void describe(engine::ClassBuilder<EnemyFlyLeftRight>& c);
    void checkAuthored(Problems& problems) const override;
    void SetCollider() override {}
    void DoAction() override;

protected:
    bool meetsRunnerByTrigger() const override { return true; }
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }

private:
    bool flyToLeft = false;
};

}  // namespace Vestro::Game::Enemy
