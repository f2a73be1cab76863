#pragma once
// The pause screen (slot 4): freezes the game (time scale 0) while shown,
// shows the ad banner, and offers resume, replay, back to the world map, the
// sound and music switches and the store page.
//
// The switches are the saved keys "sound" and "music" (1 = muted, absent =
// 0), written without a flush. Of each pair of buttons only one is shown:
// btnSoundOn while sound is muted (it turns sound on), btnSoundOff while it
// is on; the same for music. Switches play no click sound; the navigation
// buttons do.
//
// The store page is "market://details?id=" + linkPackage, opened through the
// platform services (never a shell). A package id with characters other than
// letters, digits, '.' and '_' is refused with a log line naming the field.
// Main thread only.
#include <string>

#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class PauseUIPanel : public UICore {
    ENGINE_COMPONENT(PauseUIPanel)
public:
    static void describe(engine::ClassBuilder<PauseUIPanel>& c);

    // The game's package id in the store; authored.
    std::string linkPackage = "com.vestro.runner";

    void OnClickSound();
    void OnClickMusic();
    void SoundButton() { OnClickSound(); }
    void MusicButton() { OnClickMusic(); }
    void ResumePanel();
    void RePlayPanel();
    void MapViewPanel();
    void RateButton();

    bool isMuteSound() const;
    void isMuteSound(bool muted);
    bool isMuteMusic() const;
    void isMuteMusic(bool muted);

    // The address RateButton opens; empty when linkPackage is not a package id.
    std::string storeAddress() const;

    void onCreated() override;
    void onShown() override;
    void onHidden() override;

private:
    void showSwitches();
    void selectSlot(int slot);
    // The one place the pause screen reaches the ad banner.
    void setBannerShown(bool shown);

    engine::Handle<engine::Button> btnSoundOn;
    engine::Handle<engine::Button> btnSoundOff;
    engine::Handle<engine::Button> btnMusicOn;
    engine::Handle<engine::Button> btnMusicOff;
    // The navigation buttons, bound when created (an unset one is logged).
    engine::Handle<engine::Button> btnResume;
    engine::Handle<engine::Button> btnReplay;
    engine::Handle<engine::Button> btnMap;
    engine::Handle<engine::Button> btnRate;
};

}  // namespace Vestro::Game::UI
