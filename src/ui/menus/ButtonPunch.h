#pragma once
// Put next to a Button: each tap gives the object a short springy scale
// punch, on unscaled time so it also plays over a frozen game.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vestro::Game::UI {

class ButtonPunch : public engine::Component {
    ENGINE_COMPONENT(ButtonPunch)
public:
    static void describe(engine::ClassBuilder<ButtonPunch>& c);

    float punch = 0.12f;  // added to the scale at the peak, as a fraction
    float seconds = 0.28f;

    void Punch();

    void onCreated() override;
};

}  // namespace Vestro::Game::UI
