/*
 * Runs the pause screen's two hooks and its buttons. onCreated ties the buttons to their handlers;
 * onShown freezes the scene's time, sets the switch pairs from the saved values and brings up the
 * banner. onHidden takes only the banner down, so each handler that leaves for another slot has to
 * put the time scale back to 1 itself. Slot changes go through selectSlot and banner changes
 * through setBannerShown.
 */
#include "ui/level/PauseUIPanel.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "data/PrefsKey.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"
#include "ui/common/SoundSwitches.h"
#include "ui/common/StorePage.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(PauseUIPanel, Vestro::Game::UI::UICore);

// The quoted names are what authored data and calls by name refer to; a renamed member can keep
// its old string here and still be found.
void PauseUIPanel::describe(engine::ClassBuilder<PauseUIPanel>& c) {
    c.field("btnSoundOn", &PauseUIPanel::btnSoundOn)
        .field("btnSoundOff", &PauseUIPanel::btnSoundOff)
        .field("btnMusicOn", &PauseUIPanel::btnMusicOn)
        .field("btnMusicOff", &PauseUIPanel::btnMusicOff)
        .field("btnResume", &PauseUIPanel::btnResume)
        .field("btnReplay", &PauseUIPanel::btnReplay)
        .field("btnMap", &PauseUIPanel::btnMap)
        .field("btnRate", &PauseUIPanel::btnRate)
        .field("linkPackage", &PauseUIPanel::linkPackage)
        .method("OnClickSound", &PauseUIPanel::OnClickSound)
        .method("OnClickMusic", &PauseUIPanel::OnClickMusic)
        .method("SoundButton", &PauseUIPanel::SoundButton)
        .method("MusicButton", &PauseUIPanel::MusicButton)
        .method("ResumePanel", &PauseUIPanel::ResumePanel)
        .method("RePlayPanel", &PauseUIPanel::RePlayPanel)
        .method("MapViewPanel", &PauseUIPanel::MapViewPanel)
        .method("RateButton", &PauseUIPanel::RateButton);
}

void PauseUIPanel::onCreated() {
    // Both buttons of a pair do the same thing: invert the switch.
    engine::Handle<PauseUIPanel> self(this);
    // Takes the handler as a member pointer so one lambda serves all eight buttons. An unset
    // button is logged by its field name and skipped, and the remaining ones are still bound.
    auto bind = [&](engine::Handle<engine::Button>& button, const char* field, void (PauseUIPanel::*fn)()) {
        if (!button) {
            Log::error("PauseUIPanel '", gameObject().name(), "': ", field, " is not set");
            return;
        }
        // The callback holds a handle, not a raw this, so a click that arrives after the panel is
        // gone does nothing.
        button->onClick.add([self, fn] {
            if (self) ((*self).*fn)();
        });
    };
    bind(btnSoundOn, "btnSoundOn", &PauseUIPanel::OnClickSound);
    bind(btnSoundOff, "btnSoundOff", &PauseUIPanel::OnClickSound);
    bind(btnMusicOn, "btnMusicOn", &PauseUIPanel::OnClickMusic);
    bind(btnMusicOff, "btnMusicOff", &PauseUIPanel::OnClickMusic);
    bind(btnResume, "btnResume", &PauseUIPanel::ResumePanel);
    bind(btnReplay, "btnReplay", &PauseUIPanel::RePlayPanel);
    bind(btnMap, "btnMap", &PauseUIPanel::MapViewPanel);
    bind(btnRate, "btnRate", &PauseUIPanel::RateButton);
    StorePage::checkField(*this, linkPackage);
}

bool PauseUIPanel::isMuteSound() const { return SoundSwitches::isMuted(scene(), PrefsKey::SOUND); }
void PauseUIPanel::isMuteSound(bool muted) { SoundSwitches::setMuted(scene(), PrefsKey::SOUND, muted); }
bool PauseUIPanel::isMuteMusic() const { return SoundSwitches::isMuted(scene(), PrefsKey::MUSIC); }
void PauseUIPanel::isMuteMusic(bool muted) { SoundSwitches::setMuted(scene(), PrefsKey::MUSIC, muted); }

void PauseUIPanel::onShown() {
    scene().time().setTimeScale(0.0f);
    showSwitches();
    setBannerShown(true);
}

void PauseUIPanel::onHidden() { setBannerShown(false); }

// Reads both saved switches again at each showing, so a change made elsewhere while this screen
// was hidden is picked up.
void PauseUIPanel::showSwitches() {
    SoundSwitches::showPair(btnSoundOn, btnSoundOff, isMuteSound());
    SoundSwitches::showPair(btnMusicOn, btnMusicOff, isMuteMusic());
}

void PauseUIPanel::OnClickSound() { SoundSwitches::toggle(*this, PrefsKey::SOUND, btnSoundOn, btnSoundOff); }

void PauseUIPanel::OnClickMusic() { SoundSwitches::toggle(*this, PrefsKey::MUSIC, btnMusicOn, btnMusicOff); }

// Switching away deactivates this panel's own object, so onHidden (and the banner's removal) runs
// inside this call, before the handler's next line.
void PauseUIPanel::selectSlot(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("PauseUIPanel: no UIController to show slot ", slot);
}

void PauseUIPanel::ResumePanel() {
    PlaySoundClick();
    selectSlot(ScreenSlots::kHud);
    // Needed because onHidden leaves the time scale alone; without it the HUD would come back over
    // a frozen run.
    scene().time().setTimeScale(1.0f);
}

void PauseUIPanel::RePlayPanel() {
    PlaySoundClick();
    selectSlot(ScreenSlots::kHud);
    if (auto* game = Controller::GameController::instance.get())
        game->CreateNewMap();
    else
        Log::error("PauseUIPanel: no GameController to replay the stage");
    // Set last, so the new map is requested while game time still stands at 0.
    scene().time().setTimeScale(1.0f);
}

void PauseUIPanel::MapViewPanel() {
    PlaySoundClick();
    if (auto* game = Controller::GameController::instance.get())
        game->DestroyOldMap();
    else
        Log::error("PauseUIPanel: no GameController to leave the stage");
    // Reached even when no GameController was found, so the world map is not left with time
    // stopped.
    scene().time().setTimeScale(1.0f);
    selectSlot(ScreenSlots::kWorldMap);
}

std::string PauseUIPanel::storeAddress() const { return StorePage::address(linkPackage); }

void PauseUIPanel::RateButton() { StorePage::open(*this, linkPackage); }

void PauseUIPanel::setBannerShown(bool shown) {
    // A missing ad service costs only the banner: the warning is logged and the pause screen goes
    // on working.
    auto* ads = AdmobManager::Instance();
    if (!ads) {
        Log::warning("PauseUIPanel: no AdmobManager; the banner is not ", shown ? "shown" : "hidden");
        return;
    }
    shown ? ads->ShowBanner() : ads->HideBanner();
}

}  // namespace Vestro::Game::UI
