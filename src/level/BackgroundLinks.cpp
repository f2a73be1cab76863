/*
 * Copies background layer handles into the run controller once, at creation. Each of the four
 * layers has a pair of handles, and a handle the controller already holds wins over the one given
 * here. Whatever reads the controller's handles must do so after this has run.
 */
#include "level/BackgroundLinks.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"

namespace Vestro::Game::Controller {

void BackgroundLinks::describe(engine::ClassBuilder<BackgroundLinks>& c) {
    c.field("gameController", &BackgroundLinks::gameController)
        .field("transformBg1", &BackgroundLinks::transformBg1)
        .field("offsetTranformBg1", &BackgroundLinks::offsetTranformBg1)
        .field("transformBg2", &BackgroundLinks::transformBg2)
        .field("offsetTranformBg2", &BackgroundLinks::offsetTranformBg2)
        .field("transformBg3", &BackgroundLinks::transformBg3)
        .field("offsetTranformBg3", &BackgroundLinks::offsetTranformBg3)
        .field("transformBg4", &BackgroundLinks::transformBg4)
        .field("offsetTranformBg4", &BackgroundLinks::offsetTranformBg4);
}

void BackgroundLinks::onCreated() {
    GameController* gc = gameController.get();
    // Without a controller there is nothing to write to, so the links are dropped with an error
    // and no later attempt is made.
    if (!gc) {
        engine::Log::error("BackgroundLinks on '", gameObject().name(), "': no gameController to link");
        return;
    }
    auto link = [](engine::Handle<engine::GameObject>& to, const engine::Handle<engine::GameObject>& from) {
        // Fills empty handles only, so a link authored on the controller itself survives. An empty
        // source leaves the target empty, without a message.
        if (!to) to = from;
    };
    link(gc->transformBg1, transformBg1);
    link(gc->offsetTranformBg1, offsetTranformBg1);
    link(gc->transformBg2, transformBg2);
    link(gc->offsetTranformBg2, offsetTranformBg2);
    link(gc->transformBg3, transformBg3);
    link(gc->offsetTranformBg3, offsetTranformBg3);
    link(gc->transformBg4, transformBg4);
    link(gc->offsetTranformBg4, offsetTranformBg4);
}

ENGINE_REGISTER_COMPONENT(BackgroundLinks, engine::Component);

}  // namespace Vestro::Game::Controller
