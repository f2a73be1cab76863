#pragma once
// The character selection screen (slot 2): owns every free character at
// each showing, lets ChoseCharacterPerUI build the list and the large view,
// and starts the run with the character on show.
//
// Buttons bound when created: the Play button (choseCharacterPerUI's
// buttonPlay) to Play, btnBack to MapViewPanel. Main thread only.
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class Image;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class ChoseCharacterPerUI;

class ChoseCharacterUIPanel : public UICore {
    ENGINE_COMPONENT(ChoseCharacterUIPanel)
public:
    static void describe(engine::ClassBuilder<ChoseCharacterUIPanel>& c);

    engine::Handle<engine::Image> bgChoseCharacterUI;  // the backdrop; carried
    engine::Handle<ChoseCharacterPerUI> choseCharacterPerUI;
    engine::Handle<engine::Button> btnBack;

    // Stores 1 (and flushes) under the Name of every character priced 0.
    void CheckUnlockPlayer();
    // Click sound, the HUD (slot 3), a new run of the chosen stage with
    // GameController::currPlayerIndex, time scale 1.
    void Play();
    // Click sound, then the world map (slot 7).
    void MapViewPanel();
    // Resets ownership: every character 0, then the first two 1.
    void FirstLogin();
    // Test control: arms the first-visit flag and asks for a restart.
    void OnClickTestResetChar();

    void onCreated() override;
    void onShown() override;
    void onHidden() override;

private:
    // The first-visit check: true (and the flag cleared) once after it was armed.
    bool CheckFirstPlay();
};

}  // namespace Vestro::Game::UI
