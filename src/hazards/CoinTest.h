#pragma once
// A bare test coin: an object tagged "Player" touching it switches the coin's
// object off. No sound, no coins, no effect.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class CoinTest : public engine::Component {
    ENGINE_COMPONENT(CoinTest)
public:
    static void describe(engine::ClassBuilder<CoinTest>& c);
    void onTriggerBegin(engine::Collider& collision) override;
};
