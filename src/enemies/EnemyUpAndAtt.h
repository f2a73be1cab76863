#pragma once
// The rising enemy that attacks only once up (see EnemyRiser): bools
// "JumpUp", "Fly", "JumpDown", "Attack"; before its rise has ended and once
// its descent has begun it ignores the attack sensor.
#include "enemies/EnemyRiser.h"

namespace Vestro::Game::Enemy {

class EnemyUpAndAtt : public EnemyRiser {
    ENGINE_COMPONENT(EnemyUpAndAtt)

protected:
    const char* riseBool() const override { return "JumpUp"; }
    const char* attackBool() const override { return "Attack"; }
    bool answersWhileDown() const override { return false; }
};

}  // namespace Vestro::Game::Enemy
