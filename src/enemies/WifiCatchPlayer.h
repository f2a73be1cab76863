#pragma once
// A catch sensor: a trigger collider on its own object (usually a child of
// the enemy, on the physics layer "Sensor") that tells its enemy whether the
// runner is inside. An object tagged "Player" entering raises catchPlayer
// with true, and again on every physics step it stays (logging "Catched
// Player" as a debug line); ANY object leaving raises false, so a release
// may come while the runner is still inside: its next continuing contact
// reports the catch again one step later.
#include "enemies/CatchPlayerEvent.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Enemy {

class WifiCatchPlayer : public engine::Component {
    ENGINE_COMPONENT(WifiCatchPlayer)
public:
    CatchPlayerEvent catchPlayer;

    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerContinue(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;
};

}  // namespace Vestro::Game::Enemy
