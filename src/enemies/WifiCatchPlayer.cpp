/*
 * Turns trigger contacts into catchPlayer reports. Nothing is remembered about who is inside, so
 * listeners get repeated trues during a stay and a false for whichever collider leaves, and must
 * cope with both.
 */
#include "enemies/WifiCatchPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(WifiCatchPlayer, engine::Component);

void WifiCatchPlayer::onTriggerBegin(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) catchPlayer.invoke(true);
}

void WifiCatchPlayer::onTriggerContinue(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Log::debug("Catched Player");
    catchPlayer.invoke(true);
}

void WifiCatchPlayer::onTriggerEnd(engine::Collider&) { catchPlayer.invoke(false); }

}  // namespace Vestro::Game::Enemy
