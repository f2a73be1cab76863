/*
 * Runs the buttons and the paid continue of the lost screen. onShown stops game time and asks for
 * the interstitial, and onFrame keeps the video button in step with whether a video is loaded.
 * SeeRewardVideo registers CloseRewardVideo as the reward listener; the reward then either
 * continues the run at once or sets continuePending_, which onFrame acts on when no full-screen ad
 * is showing. Replay and map do not use that flag and go to the GameController directly.
 */
#include "ui/level/EndGameUIPanel.h"

#include "ads/AdmobManager.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundName.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::UI {

using Controller::GameController;
using engine::Log;

ENGINE_REGISTER_COMPONENT(EndGameUIPanel, Vestro::Game::UI::UICore);

void EndGameUIPanel::describe(engine::ClassBuilder<EndGameUIPanel>& c) {
    c.field("btnReveice", &EndGameUIPanel::btnReveice)
        .field("btnReplay", &EndGameUIPanel::btnReplay)
        .field("btnMap", &EndGameUIPanel::btnMap)
        .method("SeeRewardVideo", &EndGameUIPanel::SeeRewardVideo)
        .method("CloseRewardVideo", &EndGameUIPanel::CloseRewardVideo)
        .method("RePlayPanel", &EndGameUIPanel::RePlayPanel)
        .method("MapViewPanel", &EndGameUIPanel::MapViewPanel);
}

void EndGameUIPanel::onCreated() {
    // The click handlers hold a Handle instead of `this`, so a click that comes after the panel is
    // destroyed does nothing.
    engine::Handle<EndGameUIPanel> self(this);
    auto bind = [&](engine::Handle<engine::Button>& button, const char* field, void (EndGameUIPanel::*fn)()) {
        // An unset button is logged and skipped; the others are still bound.
        if (!button) {
            Log::error("EndGameUIPanel '", gameObject().name(), "': ", field, " is not set");
            return;
        }
        button->onClick.add([self, fn] {
            if (self) ((*self).*fn)();
        });
    };
    bind(btnReveice, "btnReveice", &EndGameUIPanel::SeeRewardVideo);
    bind(btnReplay, "btnReplay", &EndGameUIPanel::RePlayPanel);
    bind(btnMap, "btnMap", &EndGameUIPanel::MapViewPanel);
}

void EndGameUIPanel::onShown() {
    // A continue left pending by an earlier showing would otherwise resume this lost run without a
    // new video.
    continuePending_ = false;
    PlayUISound(SoundName::SOUND_LOSE);
    scene().time().setTimeScale(0.0f);
    AdmobManager* ads = AdmobManager::Instance();
    if (auto* b = btnReveice.get()) b->setInteractable(ads && ads->CheckRewardVideo());
    if (ads)
        ads->ShowInterstitialAd();
    else
        Log::warning("EndGameUIPanel: no AdmobManager; no interstitial");
    engine::Services::of(scene()).prefs().flush();
}

void EndGameUIPanel::SeeRewardVideo() {
    PlaySoundClick();
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        Log::error("EndGameUIPanel: no AdmobManager; no video");
        return;
    }
    engine::Handle<EndGameUIPanel> self(this);
    // Registered before the video is asked for, so the listener is in place whenever the reward
    // comes.
    ads->AddEventRewardListener([self] {
        if (self) self->CloseRewardVideo();
    });
    ads->ShowAdRewared();
}

void EndGameUIPanel::CloseRewardVideo() {
    // A reward reported late (just after the video closed) may find the player
    // gone: to the map, or into a replay. It continues only the lost run.
    auto* gc = GameController::instance.get();
    auto* ui = UIController::instance.get();
    if (!ui || ui->currentUI() != this || !gc || gc->runEnd != GameController::RunEnd::Died) {
        Log::info("EndGameUIPanel: a video reward after the lost screen was left; no continue");
        return;
    }
    PlaySoundClick();
    if (adOnScreen()) {
        continuePending_ = true;
        return;
    }
    continueRun();
}

bool EndGameUIPanel::adOnScreen() { return engine::Services::of(scene()).ads().fullScreenAdShowing(); }

void EndGameUIPanel::onFrame() {
    if (continuePending_ && !adOnScreen()) {
        auto* gc = GameController::instance.get();
        // The run state is checked again because it may have changed since the reward was paid.
        // The flag is dropped either way, so one reward is tried once.
        if (gc && gc->runEnd == GameController::RunEnd::Died) continueRun();
        continuePending_ = false;
    }
    // A video that loads while the screen is up makes the continue possible.
    AdmobManager* ads = AdmobManager::Instance();
    const bool ready = ads && ads->CheckRewardVideo();
    // Writes to the button only when the state differs, not on each frame.
    if (auto* b = btnReveice.get(); b && b->interactable() != ready) b->setInteractable(ready);
}

// Shows the HUD first, then revives the run, and lets time move last. The time scale is restored
// even with no GameController, as the game would otherwise stay frozen behind the HUD.
void EndGameUIPanel::continueRun() {
    continuePending_ = false;
    selectSlot(ScreenSlots::kHud);
    if (auto* gc = GameController::instance.get())
        gc->Continute();
    else
        Log::error("EndGameUIPanel: no GameController to continue the run");
    scene().time().setTimeScale(1.0f);
}

void EndGameUIPanel::RePlayPanel() {
    PlaySoundClick();
    selectSlot(ScreenSlots::kHud);
    if (auto* gc = GameController::instance.get())
        gc->CreateNewMap();
    else
        Log::error("EndGameUIPanel: no GameController to replay the stage");
    scene().time().setTimeScale(1.0f);
}

// The level is removed before the screen changes, the reverse of the order in RePlayPanel and
// continueRun, which show the HUD first.
void EndGameUIPanel::MapViewPanel() {
    PlaySoundClick();
    if (auto* gc = GameController::instance.get())
        gc->DestroyOldMap();
    else
        Log::error("EndGameUIPanel: no GameController to leave the stage");
    scene().time().setTimeScale(1.0f);
    selectSlot(ScreenSlots::kWorldMap);
}

// A missing UIController is only logged, so the callers still go on to their remaining steps.
void EndGameUIPanel::selectSlot(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("EndGameUIPanel: no UIController to show slot ", slot);
}

}  // namespace Vestro::Game::UI
