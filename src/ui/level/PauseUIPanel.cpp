#include "ui/level/PauseUIPanel.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "data/PrefsKey.h"
#include "level/GameController.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"
#include "ui/common/StorePage.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(PauseUIPanel, Vestro::Game::UI::UICore);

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
    auto bind = [&](engine::Handle<engine::Button>& button, const char* field, void (PauseUIPanel::*fn)()) {
        if (!button) {
            Log::error("PauseUIPanel '", gameObject().name(), "': ", field, " is not set");
            return;
        }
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

bool PauseUIPanel::isMuteSound() const { return engine::Services::of(scene()).prefs().getInt(PrefsKey::SOUND, 0) == 1; }
void PauseUIPanel::isMuteSound(bool muted) { engine::Services::of(scene()).prefs().setInt(PrefsKey::SOUND, muted ? 1 : 0); }
bool PauseUIPanel::isMuteMusic() const { return engine::Services::of(scene()).prefs().getInt(PrefsKey::MUSIC, 0) == 1; }
void PauseUIPanel::isMuteMusic(bool muted) { engine::Services::of(scene()).prefs().setInt(PrefsKey::MUSIC, muted ? 1 : 0); }

void PauseUIPanel::onShown() {
    scene().time().setTimeScale(0.0f);
    showSwitches();
    setBannerShown(true);
}

void PauseUIPanel::onHidden() { setBannerShown(false); }

void PauseUIPanel::showSwitches() {
    auto show = [](engine::Handle<engine::Button>& button, bool on) {
        if (auto* b = button.get()) b->gameObject().setActive(on);
    };
    bool soundMuted = isMuteSound();
    show(btnSoundOn, soundMuted);
    show(btnSoundOff, !soundMuted);
    bool musicMuted = isMuteMusic();
    show(btnMusicOn, musicMuted);
    show(btnMusicOff, !musicMuted);
}

void PauseUIPanel::OnClickSound() {
    bool muted = !isMuteSound();
    isMuteSound(muted);
    showSwitches();
    if (auto* sound = Manager::SoundManager::instance.get())
        sound->SwitchSound(muted);
    else
        Log::warning("PauseUIPanel: no SoundManager; the sound switch is saved but not heard");
}

void PauseUIPanel::OnClickMusic() {
    bool muted = !isMuteMusic();
    isMuteMusic(muted);
    showSwitches();
    if (auto* sound = Manager::SoundManager::instance.get())
        sound->SwitchMusic(muted);
    else
        Log::warning("PauseUIPanel: no SoundManager; the music switch is saved but not heard");
}

void PauseUIPanel::selectSlot(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("PauseUIPanel: no UIController to show slot ", slot);
}

void PauseUIPanel::ResumePanel() {
    PlaySoundClick();
    selectSlot(kSlotHud);
    scene().time().setTimeScale(1.0f);
}

void PauseUIPanel::RePlayPanel() {
    PlaySoundClick();
    selectSlot(kSlotHud);
    if (auto* game = Controller::GameController::instance.get())
        game->CreateNewMap();
    else
        Log::error("PauseUIPanel: no GameController to replay the stage");
    scene().time().setTimeScale(1.0f);
}

void PauseUIPanel::MapViewPanel() {
    PlaySoundClick();
    if (auto* game = Controller::GameController::instance.get())
        game->DestroyOldMap();
    else
        Log::error("PauseUIPanel: no GameController to leave the stage");
    scene().time().setTimeScale(1.0f);
    selectSlot(kSlotWorldMap);
}

std::string PauseUIPanel::storeAddress() const { return StorePage::address(linkPackage); }

void PauseUIPanel::RateButton() {
    StorePage::open(*this, linkPackage);
}

void PauseUIPanel::setBannerShown(bool shown) {
    auto* ads = AdmobManager::Instance();
    if (!ads) {
        Log::warning("PauseUIPanel: no AdmobManager; the banner is not ", shown ? "shown" : "hidden");
        return;
    }
    shown ? ads->ShowBanner() : ads->HideBanner();
}

}  // namespace Vestro::Game::UI
