#pragma once
// An updraft (tag "WhirlWind", a trigger collider on its object). An object
// tagged "Player" entering it gets one upward push: the force (0, power) on
// the Body of that object, in force mode (over the next physics step, so it
// gains power × step / mass of upward speed), immortal or not. The sounds
// are the runner's own. A runner without a Body on the touching object is
// warned about once and not pushed.
#include <string>
#include <vector>

#include "level/AuthoredCheck.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Controller {

class WhirlWind : public engine::Component, public AuthoredCheck {
    ENGINE_COMPONENT(WhirlWind)
public:
    float power = 1000.0f;  // newtons, for one physics step

    static void describe(engine::ClassBuilder<WhirlWind>& c);
    void checkAuthored(Problems& problems) const override;
    void onTriggerBegin(engine::Collider& collision) override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace Vestro::Game::Controller
