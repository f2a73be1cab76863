/*
 * Polls the run controller each frame and asks the app to quit once the run has stayed over for
 * the whole delay.
 */
#include "level/QuitWhenRunEnds.h"

#include "level/GameController.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Controller {

void QuitWhenRunEnds::describe(engine::ClassBuilder<QuitWhenRunEnds>& c) {
    c.field("delaySeconds", &QuitWhenRunEnds::delaySeconds);
}

void QuitWhenRunEnds::onFrame() {
    // Latches after the request, so the quit is logged and asked for once.
    if (asked_) return;
    GameController* gc = GameController::instance.get();
    bool over = gc && !gc->isPlaying && gc->runEnd != GameController::RunEnd::None;
    double now = scene().time().unscaledTime();
    if (!over) {
        endedAt_ = -1.0;  // a continue revived it
        return;
    }
    if (endedAt_ < 0.0) endedAt_ = now;
    // For a run first seen over at 10.0 with a delay of 1, this holds from 11.0; the tiny margin
    // absorbs floating-point rounding.
    if (now - endedAt_ + 1e-9 >= delaySeconds) {
        asked_ = true;
        engine::Log::info("the run is over (", gc->runEnd == GameController::RunEnd::Finished ? "finished" : "died",
                          "): quitting");
        engine::Services::of(scene()).requestQuit();
    }
}

ENGINE_REGISTER_COMPONENT(QuitWhenRunEnds, engine::Component);

}  // namespace Vestro::Game::Controller
