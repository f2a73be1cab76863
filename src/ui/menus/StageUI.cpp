/*
 * Drives one stage button from saved progress. Setup must come first: it stores the pointer to the
 * shared stage record, copies the saved unlock flag and stars into it and redraws, and a tap then
 * acts on that record. A tap on an open stage hands the world and stage index to the game
 * controller and switches screen; a locked one goes through the alert dialog, whose answer arrives
 * in a callback. Paying runs Setup again, so the view follows what was just saved.
 */
#include "ui/menus/StageUI.h"

#include <string>

#include "data/AlertMessages.h"
#include "data/PrefsKey.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/level/UIController.h"

using engine::Log;

ENGINE_REGISTER_COMPONENT(StageUI, engine::Component);

void StageUI::describe(engine::ClassBuilder<StageUI>& c) {
    c.field("stars", &StageUI::stars)
        .field("imgStage", &StageUI::imgStage)
        .field("imgLock", &StageUI::imgLock)
        .field("txtLevel", &StageUI::txtLevel)
        .method("OnClick", &StageUI::OnClick);
}

void StageUI::onCreated() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        Log::error("StageUI '", gameObject().name(), "': no Button on its object to tap");
        return;
    }
    engine::Handle<StageUI> self(this);
    button->onClick.add([self] {
        if (self) self->OnClick();
    });
}

void StageUI::Setup(Vestro::Game::Data::StageInfo& stage, int id) {
    woldId = id;
    gameObject().setActive(true);
    // Set before LoadData, which returns early and leaves both outputs untouched while info is
    // null.
    info = &stage;
    bool isUnlock = false;
    int star = 0;
    LoadData(isUnlock, star);
    info->isUnlock = isUnlock;
    info->starFinish = star;
    if (auto* lock = imgLock.get()) lock->gameObject().setActive(!info->isUnlock);
    // Star k is lit when at least k stars are saved: with 2 saved, marks 1 and 2 show and mark 3
    // hides.
    for (std::size_t k = 1; k <= stars.size(); ++k)
        if (auto* mark = stars[k - 1].get()) mark->setActive(info->starFinish >= static_cast<int>(k));
    if (auto* img = imgStage.get()) img->setOverrideSprite(info->spriteIcon);
    if (auto* txt = txtLevel.get()) txt->setText(std::to_string(info->level));
}

void StageUI::LoadData(bool& isUnlock, int& star) const {
    if (!info) return;
    auto& prefs = engine::Services::of(scene()).prefs();
    // Exactly 1 counts as open; any other stored value leaves the stage locked.
    isUnlock = prefs.getInt(info->nameKeyUnlock, 0) == 1;
    star = prefs.getInt(info->nameKeyStar, 0);
}

int StageUI::stageIndex() const {
    // Buttons of the previous showing are still children until the frame
    // ends; they do not count.
    engine::Transform* parent = transform().parent();
    if (!parent) return 0;
    int index = 0;
    // Counts the live siblings ahead of this one. With two old buttons marked for destruction
    // followed by three new ones, the second new button is child 3 but gets index 1.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject& sibling = parent->child(i).gameObject();
        if (&sibling == &gameObject()) return index;
        if (!sibling.markedForDestroy()) ++index;
    }
    return index;
}

void StageUI::OnClick() {
    if (!info) {
        Log::error("StageUI '", gameObject().name(), "': tapped before Setup");
        return;
    }
    if (info->isUnlock) {
        if (auto* sound = Vestro::Game::Manager::SoundManager::instance.get())
            sound->PlayMusic(SoundName::SOUND_MUSIC_BG_WORLD_1);
        if (auto* game = Vestro::Game::Controller::GameController::instance.get()) {
            game->currWorldIndex = woldId;
            game->currMapIndex = stageIndex();
        } else {
            Log::error("StageUI: no GameController to take the chosen stage");
        }
        if (auto* ui = Vestro::Game::UI::UIController::instance.get())
            ui->ChoseUIActive(Vestro::Game::ScreenSlots::kChoseCharacter);
        else
            Log::error("StageUI: no UIController to show the character screen");
        return;
    }
    auto* alert = AlertUIPanel::GetInstance();
    if (!alert) {
        Log::error("StageUI: no alert dialog to offer the unlock");
        return;
    }
    // The answer can come after this button is gone, since paging the map destroys the stage
    // buttons; the handle makes the callback stop then.
    engine::Handle<StageUI> self(this);
    alert->ShowText(
        AlertMessages::UnlockStageQuestion(info->cashUnlockPrice),
        [self](bool ok) {
            if (!ok || !self) return;
            if (self->CheckUnlockByCash()) {
                self->OnUnlockByCash();
            } else if (auto* again = AlertUIPanel::GetInstance()) {
                again->ShowText(AlertMessages::kNotEnoughGold, nullptr, false);
            }
        },
        true);
}

bool StageUI::CheckUnlockByCash() const {
    if (!info) return false;
    return engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0) >= info->cashUnlockPrice;
}

void StageUI::OnUnlockByCash() {
    if (!info) return;
    auto& prefs = engine::Services::of(scene()).prefs();
    int balance = prefs.getInt(PrefsKey::Player_Coin, 0);
    // Relies on the caller having run CheckUnlockByCash: with 50 coins and a price of 80 this
    // would store -30.
    prefs.setInt(PrefsKey::Player_Coin, balance - info->cashUnlockPrice);
    prefs.setInt(info->nameKeyUnlock, 1);
    // Reloads the flag just stored, so the lock mark goes and the next tap takes the unlocked
    // path.
    Setup(*info, woldId);
}
