#pragma once
// What the run relays to the screens: the HUD's hearts, the lost screen,
// which screen is shown. The screens sit above the level and read it; the
// level reaches them only through this, which the screens' controller
// (UI::UIController) fills in as it is created. The last one installed
// answers until its owner is gone; with none (a test scene, a tool) the
// relays go nowhere (see LevelLinks). Main thread only.
#include <string>

namespace engine {
class Object;
}

namespace Vestro::Game::Main {
class VestroFirst;
}

namespace Vestro::Game::Controller {

class RunScreens {
public:
    // `screens` answers current() until `owner` is destroyed or another is installed.
    static void install(engine::Object& owner, RunScreens& screens);
    // The installed screens, or nullptr.
    static RunScreens* current();

    // The HUD builds one heart per point of the character's health.
    virtual void MakeNewMap(Main::VestroFirst& player) = 0;
    // Health changes, shown by the HUD.
    virtual void LostHeath(int heathLost) = 0;
    virtual void RestoreHp(int restoreHp) = 0;
    virtual void AddMoreHp(int restoreHp) = 0;
    // The lost screen after `timeDelay` seconds of game time.
    virtual void EndGame(float timeDelay) = 0;
    // Shows the screen of slot `index` (see ScreenSlots.h).
    virtual void ChoseUIActive(int index) = 0;
    // The slot shown now, -1 for none.
    virtual int currentSlot() const = 0;
    // A message for the player in the alert dialog, with OK alone.
    virtual void ShowAlert(const std::string& text) = 0;

protected:
    ~RunScreens() = default;
};

}  // namespace Vestro::Game::Controller
