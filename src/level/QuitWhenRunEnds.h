#pragma once
// Ends a headless --play run once its stage is over: when the run controller
// reports the run finished or died, it waits `delaySeconds` of unscaled time
// (the lost screen stops game time; the result screen is up by then) and
// asks the app to quit. GameHooks adds it only for a headless --play run
// given no --frames or --seconds.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Controller {

class QuitWhenRunEnds : public engine::Component {
    ENGINE_COMPONENT(QuitWhenRunEnds)
public:
    float delaySeconds = 1.0f;

    static void describe(engine::ClassBuilder<QuitWhenRunEnds>& c);
    void onFrame() override;

private:
    double endedAt_ = -1.0;  // unscaled time the run was first seen over
    bool asked_ = false;
};

}  // namespace Vestro::Game::Controller
