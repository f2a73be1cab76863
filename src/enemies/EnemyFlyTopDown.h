#pragma once
// A flyer patrolling up and down, distanceTopDown above and below where it
// started, at flyTopDownSpeed; it starts upwards and never mirrors its art.
// A bound passed takes effect on the next frame's velocity. Meets the runner
// through its trigger (SetCollider leaves the collider as authored).
#include "enemies/Enemy.h"

namespace Vestro::Game::Enemy {

class EnemyFlyTopDown : public Enemy {
    ENGINE_COMPONENT(EnemyFlyTopDown)
public:
    float flyTopDownSpeed = 0.0f;  // world units per second
    float distanceTopDown = 0.0f;  // patrol half-height, world units

    static void describe(engine::ClassBuilder<EnemyFlyTopDown>& c);
    void checkAuthored(Problems& problems) const override;
    void SetCollider() override {}
    void DoAction() override;

protected:
    bool meetsRunnerByTrigger() const override { return true; }
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }

private:
    bool flyTop = false;  // true while descending from the top bound
};

}  // namespace Vestro::Game::Enemy
