#include "hazards/Coint.h"

#include "hazards/PickupEffect.h"
#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Coin {

using Controller::GameController;
using Manager::SoundManager;

void Coint::describe(engine::ClassBuilder<Coint>& c) {
    c.field("effectEateCoint", &Coint::effectEateCoint).field("valueCoint", &Coint::valueCoint);
}

void Coint::checkAuthored(Problems& problems) const {
    if (valueCoint < 0)
        problems.errors.push_back("Coint.valueCoint: " + std::to_string(valueCoint) +
                                  "; a coin takes nothing away, it must be 0 or more");
}

void Coint::onTriggerBegin(engine::Collider& col) {
    if (collected_ || !col.gameObject().compareTag("Player")) return;
    // A second collider on the runner, or a touch before the HUD's removal
    // takes effect, must not pay the same coin again.
    collected_ = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_COLLECT_COIN);
    if (GameController* game = GameController::instance.get())
        game->AddMoreCoint(valueCoint, &gameObject(), true);
    else
        engine::Log::error("coin '", gameObject().name(), "' collected with no GameController: ", valueCoint,
                           " coins not counted");
    // Destruction waits for the end of the frame, so the position still holds here.
    PickupEffect::Spawn(effectEateCoint, gameObject(), "effectEateCoint");
    if (!gameObject().markedForDestroy()) scene().destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(Coint, engine::Component);

}  // namespace Vestro::Game::Coin
