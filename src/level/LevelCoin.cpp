/*
 * Turns the runner's touch on a trigger into one coin report to the run controller, then switches
 * the object off; with no controller the coin still vanishes, uncounted.
 */
#include "level/LevelCoin.h"

#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/physics/Collider.h"

namespace Vestro::Game::Controller {

void LevelCoin::describe(engine::ClassBuilder<LevelCoin>& c) { c.field("valueCoint", &LevelCoin::valueCoint); }

void LevelCoin::onTriggerBegin(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (GameController* gc = GameController::instance.get()) gc->AddMoreCoint(valueCoint, &gameObject(), true);
    gameObject().setActive(false);
}

ENGINE_REGISTER_COMPONENT(LevelCoin, engine::Component);

}  // namespace Vestro::Game::Controller
