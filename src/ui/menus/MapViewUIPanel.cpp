/*
 * Turns taps on a map into a stage choice and a screen change. A level button stores its stage in
 * the GameController and then opens the character screen, where the run is started; the other two
 * buttons only change screens. Every change goes through one helper that logs when there is no
 * UIController.
 */
#include "ui/menus/MapViewUIPanel.h"

#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/level/UIController.h"
#include "ui/menus/ClickBinding.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(MapViewUIPanel, Vestro::Game::UI::UICore);

namespace {
void select(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("MapViewUIPanel: no UIController to show slot ", slot);
}
}  // namespace

void MapViewUIPanel::describe(engine::ClassBuilder<MapViewUIPanel>& c) {
    c.field("levelButtons", &MapViewUIPanel::levelButtons)
        .field("btnCharacter", &MapViewUIPanel::btnCharacter)
        .field("btnUpgrade", &MapViewUIPanel::btnUpgrade)
        .method("PlayPanel", &MapViewUIPanel::PlayPanel)
        .method("SettingPanel", &MapViewUIPanel::SettingPanel)
        .method("UpdatePanel", &MapViewUIPanel::UpdatePanel);
}

void MapViewUIPanel::onCreated() {
    engine::Handle<MapViewUIPanel> self(this);
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Button* button = levelButtons[i].get();
        if (!button) {
            Log::error("MapViewUIPanel '", gameObject().name(), "': field 'levelButtons' entry ", i, " is not set");
            continue;
        }
        // Numbered by position, so an unset entry does not shift the rest: with entry 1 missing,
        // entry 2 still plays level 3. The listener copies the number, since i changes with the
        // loop.
        int level = static_cast<int>(i) + 1;
        button->onClick.add([self, level] {
            if (self) self->PlayPanel(level);
        });
    }
    bindClick(*this, btnCharacter, "btnCharacter", &MapViewUIPanel::SettingPanel);
    bindClick(*this, btnUpgrade, "btnUpgrade", &MapViewUIPanel::UpdatePanel);
}

void MapViewUIPanel::PlayPanel(int indexLevel) {
    if (indexLevel < 1) {
        Log::error("MapViewUIPanel: level ", indexLevel, " names no stage (levels count from 1)");
        return;
    }
    // Levels count from 1 and stages from 0, so level 3 stores 2. Without a GameController the
    // character screen still opens, but the choice is not recorded.
    if (auto* game = Controller::GameController::instance.get())
        game->currMapIndex = indexLevel - 1;
    else
        Log::error("MapViewUIPanel: no GameController to take level ", indexLevel);
    select(ScreenSlots::kChoseCharacter);
}

// Leaves currMapIndex alone, so the stage chosen earlier still stands when the character screen is
// opened this way.
void MapViewUIPanel::SettingPanel() { select(ScreenSlots::kChoseCharacter); }
void MapViewUIPanel::UpdatePanel() { select(ScreenSlots::kSkillUpgrade); }

}  // namespace Vestro::Game::UI
