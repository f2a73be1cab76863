#pragma once
// The rising enemy that also shoots from where it lies in wait (see
// EnemyRiser): bools "FlyUp", "Fly", "JumpDown", "AttackBullet"; it answers
// the attack sensor in every state.
#include "enemies/EnemyRiser.h"

namespace Vestro::Game::Enemy {

class EnemyUpAndShot : public EnemyRiser {
    ENGINE_COMPONENT(EnemyUpAndShot)

protected:
    const char* riseBool() const override { return "FlyUp"; }
    const char* attackBool() const override { return "AttackBullet"; }
    bool answersWhileDown() const override { return true; }
};

}  // namespace Vestro::Game::Enemy
