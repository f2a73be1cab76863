#pragma once
// The main menu (slot 8, the screen the game opens on): Play to the world
// map, the sound and music switches, the store page, and the daily spin.
//
// The switches are the saved keys "sound" and "music" (1 = muted, absent =
// 0), written without a flush; the pause screen shares them. Of each pair
// only one button is shown: btnSoundOn while sound is muted (a tap turns it
// on), btnSoundOff while it is on; the same for music. The switches play no
// click sound.
//
// The menu music and the banner start when the screen first starts; Play
// hides the banner. The store page is "market://details?id=" + linkPackage,
// opened through the platform services (never a shell); a package id with
// characters other than letters, digits, '.' and '_' is refused with a log
// line naming the field.
//
// spinUI is the spin window's object (the nested "SpinUI"); OnClickSpin
// activates it over the menu, outside the screen list. Main thread only.
#include <string>

#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class MainUIPanel : public UICore {
    ENGINE_COMPONENT(MainUIPanel)
public:
    static void describe(engine::ClassBuilder<MainUIPanel>& c);

    engine::Handle<engine::GameObject> spinUI;
    engine::Handle<engine::Button> btnSoundOn;
    engine::Handle<engine::Button> btnSoundOff;
    engine::Handle<engine::Button> btnMusicOn;
    engine::Handle<engine::Button> btnMusicOff;
    std::string linkPackage = "com.vestro.runner";
    // The other buttons of the menu, bound to their handlers when created.
    engine::Handle<engine::Button> btnPlay;
    engine::Handle<engine::Button> btnRate;
    engine::Handle<engine::Button> btnSpin;

    void OnClickPlay();
    void OnClickRate();
    void OnClickSound();
    void OnClickMusic();
    void OnClickSpin();

    // The address OnClickRate opens; empty when linkPackage is not a package id.
    std::string storeAddress() const;

    void onCreated() override;
    void onShown() override;
    void onStarted() override;

private:
    bool isMuteSound() const;
    void isMuteSound(bool muted);
    bool isMuteMusic() const;
    void isMuteMusic(bool muted);
    void showSwitches();
};

}  // namespace Vestro::Game::UI
