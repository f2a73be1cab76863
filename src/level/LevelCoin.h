#pragma once
// A stand-in coin for the test stages until the pickups' own coin takes its
// template (templates/level/coin.json): on the runner's touch (tag "Player")
// it reports `valueCoint` to the run controller with itself as the coin and
// switches itself off, so it counts once. Remove it when the real coin lands.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Controller {

class LevelCoin : public engine::Component {
    ENGINE_COMPONENT(LevelCoin)
public:
    int valueCoint = 1;

    static void describe(engine::ClassBuilder<LevelCoin>& c);
    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vestro::Game::Controller
