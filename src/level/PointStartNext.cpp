/*
 * Moves the respawn target when the runner enters the trigger: a checkpoint with numberPoint 2
 * stores 3 in the run controller, which holds the only copy of the progress.
 */
#include "level/PointStartNext.h"

#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void PointStartNext::describe(engine::ClassBuilder<PointStartNext>& c) {
    c.field("numberPoint", &PointStartNext::numberPoint);
}

void PointStartNext::onTriggerBegin(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Log::info("Here");
    if (auto* gc = Vestro::Game::Controller::GameController::instance.get())
        gc->currentPointNextStart = numberPoint + 1;
}

ENGINE_REGISTER_COMPONENT(PointStartNext, engine::Component);
