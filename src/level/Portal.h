#pragma once
// The goal of a level: a trigger collider on the same object. When the runner
// (tag "Player") enters it, the next stage is unlocked, the run stops, the
// level is removed and the finish screen is shown.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Controller {

class Portal : public engine::Component {
    ENGINE_COMPONENT(Portal)
public:
    // Writes 1 under "StageUnlock" + world + (stage + 1) without flushing
    // (also past the world's last stage), stops the run, destroys the level
    // at the end of the frame, sets the time scale to 1 and selects the
    // finish screen. Does nothing once the run has already stopped, so one
    // arrival that touches twice ends the run once.
    void EndGame();

    static void describe(engine::ClassBuilder<Portal>& c);
    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vestro::Game::Controller
