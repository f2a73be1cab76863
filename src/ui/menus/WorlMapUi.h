#pragma once
// The world map's button bar: the character screen, the skill upgrade
// screen, and back to the main menu (which brings the banner back). It sits
// on a child of the world map screen, not on the screen's root, so the
// screen list finds WorldMapUI there. Each tap plays the click sound first.
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class WorlMapUi : public UICore {
    ENGINE_COMPONENT(WorlMapUi)
public:
    static void describe(engine::ClassBuilder<WorlMapUi>& c);

    // Bound to the handlers below when created.
    engine::Handle<engine::Button> btnCharacter;
    engine::Handle<engine::Button> btnUpgrade;
    engine::Handle<engine::Button> btnBack;

    void SettingPanel();  // slot 2, character selection
    void UpdatePanel();   // slot 1, skill upgrades
    void OnClickBack();   // slot 8, main menu, then the banner

    void onCreated() override;
};

}  // namespace Vestro::Game::UI
