/*
 * Hides a coin on contact with an object tagged "Player"; the object is deactivated, not
 * destroyed, so it can be switched on again.
 */
#include "hazards/CoinTest.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void CoinTest::describe(engine::ClassBuilder<CoinTest>& /*c*/) {}

void CoinTest::onTriggerBegin(engine::Collider& collision) {
    if (collision.gameObject().compareTag("Player")) gameObject().setActive(false);
}

ENGINE_REGISTER_COMPONENT(CoinTest, engine::Component);
