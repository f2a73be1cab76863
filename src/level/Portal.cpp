/*
 * Ends a won run when the runner touches the goal, passing the result to the prefs, the run
 * controller and the screens in that order.
 */
#include "level/Portal.h"

#include "data/ProgressKeys.h"
#include "level/GameController.h"
#include "level/LevelLinks.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"

namespace Vestro::Game::Controller {

void Portal::describe(engine::ClassBuilder<Portal>& c) { c.method("EndGame", &Portal::EndGame); }

void Portal::onTriggerBegin(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) EndGame();
}

void Portal::EndGame() {
    GameController* gc = GameController::instance.get();
    if (!gc) {
        engine::Log::error("Portal: no GameController; the goal does nothing");
        return;
    }
    // Checked before the unlock is written, so touching the goal after the run has stopped unlocks
    // nothing.
    if (!gc->isPlaying) return;
    // With currWorldIndex 1 and currMapIndex 4, the key is built from 1 and 5.
    engine::Services::of(scene()).prefs().setInt(
        Data::ProgressKeys::stageUnlockKey(gc->currWorldIndex, gc->currMapIndex + 1), 1);
    gc->isPlaying = false;
    gc->markFinished();
    gc->DestroyOldMap();
    scene().time().setTimeScale(1.0f);
    LevelLinks::selectScreen(ScreenSlots::kFinish);
}

ENGINE_REGISTER_COMPONENT(Portal, engine::Component);

}  // namespace Vestro::Game::Controller
