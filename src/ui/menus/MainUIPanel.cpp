/*
 * Drives the main menu by passing each button's tap to a small handler, which hands the work to
 * the screen controller, the sound and ad managers or the shared SoundSwitches and StorePage
 * helpers. The muted flags live in the saved prefs and not in the panel, so the visible switch
 * buttons are worked out again from them at every showing. Music and the banner begin in
 * onStarted, and leaving through Play takes the banner down.
 */
#include "ui/menus/MainUIPanel.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "data/PrefsKey.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"
#include "ui/common/SoundSwitches.h"
#include "ui/common/StorePage.h"
#include "ui/level/UIController.h"
#include "ui/menus/ClickBinding.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(MainUIPanel, Vestro::Game::UI::UICore);

void MainUIPanel::describe(engine::ClassBuilder<MainUIPanel>& c) {
    c.field("spinUI", &MainUIPanel::spinUI)
        .field("btnSoundOn", &MainUIPanel::btnSoundOn)
        .field("btnSoundOff", &MainUIPanel::btnSoundOff)
        .field("btnMusicOn", &MainUIPanel::btnMusicOn)
        .field("btnMusicOff", &MainUIPanel::btnMusicOff)
        .field("linkPackage", &MainUIPanel::linkPackage)
        .field("btnPlay", &MainUIPanel::btnPlay)
        .field("btnRate", &MainUIPanel::btnRate)
        .field("btnSpin", &MainUIPanel::btnSpin)
        .method("OnClickPlay", &MainUIPanel::OnClickPlay)
        .method("OnClickRate", &MainUIPanel::OnClickRate)
        .method("OnClickSound", &MainUIPanel::OnClickSound)
        .method("OnClickMusic", &MainUIPanel::OnClickMusic)
        .method("OnClickSpin", &MainUIPanel::OnClickSpin);
}

void MainUIPanel::onCreated() {
    // Both buttons of a pair share one handler. It toggles the saved flag, so it need not know
    // which of the two was tapped.
    bindClick(*this, btnSoundOn, "btnSoundOn", &MainUIPanel::OnClickSound);
    bindClick(*this, btnSoundOff, "btnSoundOff", &MainUIPanel::OnClickSound);
    bindClick(*this, btnMusicOn, "btnMusicOn", &MainUIPanel::OnClickMusic);
    bindClick(*this, btnMusicOff, "btnMusicOff", &MainUIPanel::OnClickMusic);
    bindClick(*this, btnPlay, "btnPlay", &MainUIPanel::OnClickPlay);
    bindClick(*this, btnRate, "btnRate", &MainUIPanel::OnClickRate);
    bindClick(*this, btnSpin, "btnSpin", &MainUIPanel::OnClickSpin);
    StorePage::checkField(*this, linkPackage);
}

// Read from the saved key on every call with no copy kept here, so a change made on another screen
// that uses the same key is seen.
bool MainUIPanel::isMuteSound() const { return SoundSwitches::isMuted(scene(), PrefsKey::SOUND); }
void MainUIPanel::isMuteSound(bool muted) { SoundSwitches::setMuted(scene(), PrefsKey::SOUND, muted); }
bool MainUIPanel::isMuteMusic() const { return SoundSwitches::isMuted(scene(), PrefsKey::MUSIC); }
void MainUIPanel::isMuteMusic(bool muted) { SoundSwitches::setMuted(scene(), PrefsKey::MUSIC, muted); }

// The pause screen can change the same keys while the menu is hidden, so the pairs may be out of
// date by the time it returns.
void MainUIPanel::onShown() { showSwitches(); }

// Kept apart from onShown, which runs at every showing and only refreshes the switches.
void MainUIPanel::onStarted() {
    if (auto* sound = Manager::SoundManager::instance.get()) sound->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    if (auto* ads = AdmobManager::Instance())
        ads->ShowBanner();
    else
        Log::warning("MainUIPanel: no AdmobManager; the banner is not shown");
}

void MainUIPanel::showSwitches() {
    // The last argument is the muted state, not the audible one; passing its opposite would show
    // the wrong button of each pair.
    SoundSwitches::showPair(btnSoundOn, btnSoundOff, isMuteSound());
    SoundSwitches::showPair(btnMusicOn, btnMusicOff, isMuteMusic());
}

void MainUIPanel::OnClickPlay() {
    // The steps do not depend on one another: without a UIController the menu stays up, yet the
    // click, the music request and the hiding of the banner still follow.
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(ScreenSlots::kWorldMap);
    else
        Log::error("MainUIPanel: no UIController to show the world map");
    PlaySoundClick();
    // Names the same track as onStarted, so the world map opens with the menu's music.
    if (auto* sound = Manager::SoundManager::instance.get()) sound->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    if (auto* ads = AdmobManager::Instance()) ads->HideBanner();
}

std::string MainUIPanel::storeAddress() const { return StorePage::address(linkPackage); }

void MainUIPanel::OnClickRate() { StorePage::open(*this, linkPackage); }

// The toggle gets both buttons along with the key, so the pair can change with the flag and
// showSwitches is not called here.
void MainUIPanel::OnClickSound() { SoundSwitches::toggle(*this, PrefsKey::SOUND, btnSoundOn, btnSoundOff); }

void MainUIPanel::OnClickMusic() { SoundSwitches::toggle(*this, PrefsKey::MUSIC, btnMusicOn, btnMusicOff); }

void MainUIPanel::OnClickSpin() {
    // Activates the window directly instead of going through UIController, so the menu remains the
    // selected screen beneath it. The click sounds even when the field is unset.
    if (auto* window = spinUI.get())
        window->setActive(true);
    else
        Log::error("MainUIPanel '", gameObject().name(), "': field 'spinUI' is not set; no spin window to open");
    PlaySoundClick();
}

}  // namespace Vestro::Game::UI
