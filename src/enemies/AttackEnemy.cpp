/*
 * Turns the start of a trigger contact with the runner into one TakeDame call, keeping no state
 * between contacts.
 */
#include "enemies/AttackEnemy.h"

#include "character/CoreCharacter.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(AttackEnemy, engine::Component);

void AttackEnemy::describe(engine::ClassBuilder<AttackEnemy>& c) { c.field("attDame", &AttackEnemy::attDame); }

void AttackEnemy::onTriggerBegin(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (!obj.compareTag("Player")) return;
    engine::Log::debug("Attack Enemy");
    // A tagged object without a CoreCharacter is logged above but takes no damage.
    if (auto* character = obj.getComponent<Main::CoreCharacter>()) character->TakeDame(attDame);
}

}  // namespace Vestro::Game::Enemy
