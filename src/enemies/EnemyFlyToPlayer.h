#pragma once
// A flyer that charges at the runner: its own start step mirrors the art by
// negating its local scale x (art drawn facing right then faces left; art
// already mirrored ends up facing right), negates flySpeed and sets the
// animator bool "Run"; once the camera's view edge has reached it, it flies
// at the negated flySpeed, leftwards for a positive authored value. It needs
// rigibody2D authored. Meets the runner through its trigger.
#include "enemies/Enemy.h"

namespace Vestro::Game::Enemy {

class EnemyFlyToPlayer : public Enemy {
    ENGINE_COMPONENT(EnemyFlyToPlayer)
public:
    float flySpeed = 0.0f;  // world units per second towards the runner (authored); negated at start

    static void describe(engine::ClassBuilder<EnemyFlyToPlayer>& c);
    void checkAuthored(Problems& problems) const override;
    void SetCollider() override {}
    void DoAction() override;

protected:
    bool meetsRunnerByTrigger() const override { return true; }
    void onStarted() override;
    const char* missingForAction() const override { return rigibody2D ? nullptr : "rigibody2D"; }
    bool ownStartStep() const override { return true; }
};

}  // namespace Vestro::Game::Enemy
