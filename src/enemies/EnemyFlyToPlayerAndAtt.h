#pragma once
// A shooting flyer (see EnemyShooter): its own start step negates its local
// scale x (art drawn facing right faces left), negates flyAttackSpeed and
// bulletSpeed and sets the animator bool "Run"; once the camera's view edge
// has reached it, it flies at flyAttackSpeed (leftwards for a positive
// authored value) and fires. Meets the runner through its trigger, like the
// other flyers; SetCollider leaves the collider as authored.
#include "enemies/EnemyShooter.h"

namespace Vestro::Game::Enemy {

class EnemyFlyToPlayerAndAtt : public EnemyShooter {
    ENGINE_COMPONENT(EnemyFlyToPlayerAndAtt)
public:
    float flyAttackSpeed = 0.0f;  // world units per second towards the runner; negated at start

    static void describe(engine::ClassBuilder<EnemyFlyToPlayerAndAtt>& c);
    void checkAuthored(Problems& problems) const override;
    void SetCollider() override {}
    void DoAction() override;

protected:
    bool meetsRunnerByTrigger() const override { return true; }
    void onStarted() override;
};

}  // namespace Vestro::Game::Enemy
