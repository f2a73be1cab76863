#pragma once
// A hit-box that hurts without dying: each new trigger contact with an object
// tagged "Player" calls TakeDame(attDame) on its CoreCharacter; a continuing
// contact never does. It stays, so every separate touch hurts again. Logs
// "Attack Enemy" as a debug line.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Enemy {

class AttackEnemy : public engine::Component {
    ENGINE_COMPONENT(AttackEnemy)
public:
    int attDame = 0;

    static void describe(engine::ClassBuilder<AttackEnemy>& c);
    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vestro::Game::Enemy
