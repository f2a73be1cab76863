#pragma once
// A map panel (slot 0) whose level buttons pass a 1-based level number:
// button i of levelButtons plays level i + 1 of the current world. Nothing
// here plays a sound. PlayPanel is also callable by name with an int.
#include <vector>

#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class MapViewUIPanel : public UICore {
    ENGINE_COMPONENT(MapViewUIPanel)
public:
    static void describe(engine::ClassBuilder<MapViewUIPanel>& c);

    std::vector<engine::Handle<engine::Button>> levelButtons;
    engine::Handle<engine::Button> btnCharacter;
    engine::Handle<engine::Button> btnUpgrade;

    // GameController.currMapIndex = indexLevel - 1, then slot 2. A level
    // below 1 is refused (logged), since it names no stage.
    void PlayPanel(int indexLevel);
    void SettingPanel();  // slot 2
    void UpdatePanel();   // slot 1

    void onCreated() override;
    void onShown() override {}
};

}  // namespace Vestro::Game::UI
