#pragma once
// Base of every screen panel. A screen derives from it and puts its own work
// in the two hooks: onShown runs each time the panel's object becomes active
// (a screen that rebuilds its lists does it there), onHidden each time it
// becomes inactive. UIController switches screens by activating and
// deactivating their objects, so the old screen's onHidden always runs
// before the new one's onShown.
//
// Register a derived screen with ENGINE_REGISTER_COMPONENT(MyScreen,
// Vestro::Game::UI::UICore). A bare UICore is a screen with no behaviour: the
// scene uses it for the slots whose screens are not built yet.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vestro::Game::UI {

class UICore : public engine::Component {
    ENGINE_COMPONENT(UICore)
public:
    static void describe(engine::ClassBuilder<UICore>& c);

    // Authored: the screen's art fills the whole window, so the world behind
    // it cannot be seen; UIController stops the main camera drawing it while
    // the screen is up (an idle menu then draws nothing new).
    bool coversWorld = false;

    // The shown and hidden hooks; empty here.
    void onShown() override {}
    void onHidden() override {}

    // Plays the button sound ("click") through the sound service. Button
    // handlers of every screen call it. Silent (a log line) with no service.
    void PlaySoundClick();

protected:
    // Plays one sound by its name through the sound service, for the
    // screens' own sounds (a SoundName field).
    void PlayUISound(std::string_view name);
};

}  // namespace Vestro::Game::UI
