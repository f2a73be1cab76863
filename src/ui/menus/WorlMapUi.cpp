/*
 * Routes three buttons to screen changes. Creation binds each button to its handler; a handler
 * plays the click sound and then asks the shared UIController for a slot through one helper. The
 * back handler also asks for the ad banner after the switch.
 */
#include "ui/menus/WorlMapUi.h"

#include "ads/AdmobManager.h"
#include "level/ScreenSlots.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "ui/level/UIController.h"
#include "ui/menus/ClickBinding.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(WorlMapUi, Vestro::Game::UI::UICore);

namespace {
// Looks the controller up at each call, so nothing is cached between taps; without one the tap
// ends in a log line.
void select(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("WorlMapUi: no UIController to show slot ", slot);
}
}  // namespace

void WorlMapUi::describe(engine::ClassBuilder<WorlMapUi>& c) {
    c.field("btnCharacter", &WorlMapUi::btnCharacter)
        .field("btnUpgrade", &WorlMapUi::btnUpgrade)
        .field("btnBack", &WorlMapUi::btnBack)
        .method("SettingPanel", &WorlMapUi::SettingPanel)
        .method("UpdatePanel", &WorlMapUi::UpdatePanel)
        .method("OnClickBack", &WorlMapUi::OnClickBack);
}

void WorlMapUi::onCreated() {
    bindClick(*this, btnCharacter, "btnCharacter", &WorlMapUi::SettingPanel);
    bindClick(*this, btnUpgrade, "btnUpgrade", &WorlMapUi::UpdatePanel);
    bindClick(*this, btnBack, "btnBack", &WorlMapUi::OnClickBack);
}

void WorlMapUi::SettingPanel() {
    PlaySoundClick();
    select(ScreenSlots::kChoseCharacter);
}

void WorlMapUi::UpdatePanel() {
    PlaySoundClick();
    select(ScreenSlots::kSkillUpgrade);
}

void WorlMapUi::OnClickBack() {
    PlaySoundClick();
    select(ScreenSlots::kMainMenu);
    // Runs even when select found no controller, as the two do not depend on each other.
    if (auto* ads = AdmobManager::Instance())
        ads->ShowBanner();
    else
        Log::warning("WorlMapUi: no AdmobManager; the banner is not shown");
}

}  // namespace Vestro::Game::UI
