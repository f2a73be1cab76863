#pragma once
// A flyer that crosses the screen with the runner: once the camera's view
// edge has reached it, it flies at flyWithPlayerSpeed (rightwards for a
// positive value). Meets the runner through its trigger (SetCollider leaves
// the collider as authored).
#include "enemies/Enemy.h"

namespace Vestro::Game::Enemy {

class EnemyFlyWithPlayer : public Enemy {
    ENGINE_COMPONENT(EnemyFlyWithPlayer)
public:
    float flyWithPlayerSpeed = 0.0f;  // world units per second, rightwards

    static void describe(engine::ClassBuilder<EnemyFlyWithPlayer>& c);
    void checkAuthored(Problems& problems) const override;
    void SetCollider() override {}
    void DoAction() override;

protected:
    bool meetsRunnerByTrigger() const override { return true; }
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }
};

}  // namespace Vestro::Game::Enemy
