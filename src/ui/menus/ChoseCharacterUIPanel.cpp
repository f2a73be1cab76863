/*
 * Runs the character selection screen as a thin layer between saved ownership, the list component
 * in choseCharacterPerUI and the game controllers. Creation wires the two buttons; each showing
 * stores the free characters as owned and then has the list built, and hiding has its entries
 * cleared. Ownership is kept in the prefs store under each character's Name, which is where the
 * writes here and the list's reads meet, so the writes have to come first. Starting a run needs
 * the GameController, while a missing UIController is only logged.
 */
#include "ui/menus/ChoseCharacterUIPanel.h"

#include "data/AlertMessages.h"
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
#include "platform/ui/Image.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/level/UIController.h"
#include "ui/menus/ChoseCharacterPerUI.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(ChoseCharacterUIPanel, Vestro::Game::UI::UICore);

void ChoseCharacterUIPanel::describe(engine::ClassBuilder<ChoseCharacterUIPanel>& c) {
    c.field("bgChoseCharacterUI", &ChoseCharacterUIPanel::bgChoseCharacterUI)
        .field("choseCharacterPerUI", &ChoseCharacterUIPanel::choseCharacterPerUI)
        .field("btnBack", &ChoseCharacterUIPanel::btnBack)
        .method("CheckUnlockPlayer", &ChoseCharacterUIPanel::CheckUnlockPlayer)
        .method("Play", &ChoseCharacterUIPanel::Play)
        .method("MapViewPanel", &ChoseCharacterUIPanel::MapViewPanel)
        .method("FirstLogin", &ChoseCharacterUIPanel::FirstLogin)
        .method("OnClickTestResetChar", &ChoseCharacterUIPanel::OnClickTestResetChar);
}

void ChoseCharacterUIPanel::onCreated() {
    // The listeners capture this handle instead of the raw pointer, so a tap that arrives after
    // the panel is destroyed finds it empty and does nothing.
    engine::Handle<ChoseCharacterUIPanel> self(this);
    auto bind = [&](engine::Button* button, const char* field, void (ChoseCharacterUIPanel::*fn)()) {
        if (!button) {
            Log::error("ChoseCharacterUIPanel '", gameObject().name(), "': ", field, " is not set");
            return;
        }
        button->onClick.add([self, fn] {
            if (self) ((*self).*fn)();
        });
    };
    // A missing list gives two log lines: this one, and one from bind below, which then receives
    // null for the Play button.
    if (!choseCharacterPerUI)
        Log::error("ChoseCharacterUIPanel '", gameObject().name(), "': field 'choseCharacterPerUI' is not set");
    bind(choseCharacterPerUI ? choseCharacterPerUI->buttonPlay.get() : nullptr, "choseCharacterPerUI.buttonPlay",
         &ChoseCharacterUIPanel::Play);
    bind(btnBack.get(), "field 'btnBack'", &ChoseCharacterUIPanel::MapViewPanel);
}

void ChoseCharacterUIPanel::onShown() {
    // Must run before the list is built. The build picks each entry's tap action from the stored
    // ownership, so a character that has just become free would otherwise appear locked for this
    // showing.
    CheckUnlockPlayer();
    if (auto* list = choseCharacterPerUI.get()) list->CreateCharacterUI();
}

void ChoseCharacterUIPanel::onHidden() {
    if (auto* list = choseCharacterPerUI.get()) list->ClearCharacterUI();
}

void ChoseCharacterUIPanel::CheckUnlockPlayer() {
    auto* list = choseCharacterPerUI.get();
    if (!list) return;
    auto& prefs = engine::Services::of(scene()).prefs();
    for (const auto& record : list->characterRecords()) {
        // A record is empty when its template could not be read, so it is tested before the price.
        // A character priced 500 keeps whatever its key holds, which is how a purchase survives
        // this pass.
        if (record && record->moneyToUnlock == 0) {
            prefs.setInt(record->Name, 1);
            prefs.flush();
        }
    }
}

void ChoseCharacterUIPanel::Play() {
    PlaySoundClick();
    auto* screens = UIController::instance.get();
    auto* game = Controller::GameController::instance.get();
    if (!game) {
        // Switching to the HUD with no run behind it would strand the player.
        Log::error("ChoseCharacterUIPanel: no GameController; the run cannot start");
        return;
    }
    // Without a UIController the run still starts; only the switch to the HUD is lost.
    if (screens)
        screens->ChoseUIActive(ScreenSlots::kHud);
    else
        Log::warning("ChoseCharacterUIPanel: no UIController to show the HUD");
    game->CreateNewMap();
    // The time scale belongs to the scene and outlives a run, so a value left by an earlier
    // slowdown or stop would carry into the new one.
    scene().time().setTimeScale(1.0f);
}

void ChoseCharacterUIPanel::MapViewPanel() {
    PlaySoundClick();
    if (auto* screens = UIController::instance.get())
        screens->ChoseUIActive(ScreenSlots::kWorldMap);
    else
        Log::warning("ChoseCharacterUIPanel: no UIController to show the world map");
}

void ChoseCharacterUIPanel::FirstLogin() {
    auto* list = choseCharacterPerUI.get();
    if (!list) return;
    auto records = list->characterRecords();
    auto& prefs = engine::Services::of(scene()).prefs();
    // Clears every readable character first, purchases included, so that the second pass has the
    // last word. Three characters end as 1, 1, 0; with the passes swapped all three would end as
    // 0.
    for (const auto& record : records) {
        if (!record) continue;
        prefs.setInt(record->Name, 0);
        prefs.flush();
    }
    if (records.size() < 2)
        Log::warning("ChoseCharacterUIPanel: FirstLogin owns two characters; the list has ", records.size());
    // The limit counts list positions and not readable records: if entry 0 is empty, only entry 1
    // becomes owned and entry 2 does not take its place. A list of one or none just ends the loop
    // early.
    for (std::size_t i = 0; i < records.size() && i < 2; ++i) {
        if (!records[i]) continue;
        prefs.setInt(records[i]->Name, 1);
        prefs.flush();
    }
}

void ChoseCharacterUIPanel::OnClickTestResetChar() {
    PlaySoundClick();
    engine::Services::of(scene()).prefs().setInt(PrefsKey::First_Play_Char, 1);
    if (auto* alert = AlertUIPanel::GetInstance())
        alert->ShowText(AlertMessages::kPleaseResetGameCharacter, nullptr, false);
    else
        Log::warning("ChoseCharacterUIPanel: no alert dialog for \"", AlertMessages::kPleaseResetGameCharacter, "\"");
}

bool ChoseCharacterUIPanel::CheckFirstPlay() {
    auto& prefs = engine::Services::of(scene()).prefs();
    if (prefs.getInt(PrefsKey::First_Play_Char, 1) != 1) return false;
    prefs.setInt(PrefsKey::First_Play_Char, 0);
    prefs.flush();
    return true;
}

}  // namespace Vestro::Game::UI
