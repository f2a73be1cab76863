#pragma once
// The screen switcher: shows exactly one screen of `uiCores` at a time, by
// its position in the list (slots: 0 map view, 1 skill upgrades, 2 character
// selection, 3 in-level HUD, 4 pause, 5 run lost, 6 stage finished, 7 world
// map, 8 main menu), and relays the run's health changes to the HUD.
//
// A scene service: the last one created is `instance` (none once it is
// gone) and the screens the run relays to (Controller::RunScreens). At its
// start it shows `startUI` (the main menu), unless a screen was already
// selected before that (a run started from the command line shows the HUD at
// once); every screen object must be inactive in the scene.
//
// The HUD (`inGameUI`) is reached through the methods its class registers
// by name, each with one int: "CreateNewMap", "LostHeathUI", "RestoreHp",
// "AddMoreHp". A missing HUD or method is a warning in the log, never a crash.
//
// Callable by name from scene controls: "ChoseUIActive" int, "EndGame"
// float, "LostHeath" int, "RestoreHp" int, "AddMoreHp" int. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "level/RunScreens.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/level/UICore.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vestro::Game::Main {
class VestroFirst;
}

namespace Vestro::Game::UI {

class UIController : public engine::Component, public Controller::RunScreens {
    ENGINE_COMPONENT(UIController)
public:
    static void describe(engine::ClassBuilder<UIController>& c);

    static engine::Handle<UIController> instance;

    // The switchable screens by slot; at least nine entries.
    std::vector<engine::Handle<UICore>> uiCores;
    // Shown when the game starts: the main menu.
    engine::Handle<UICore> startUI;
    // The in-level HUD (the same panel as slot 3).
    engine::Handle<UICore> inGameUI;

    // Switches off the current screen, then switches on the one at `index`
    // and makes it current. Selecting the current slot switches it off and on
    // again, so both its hooks run once more. An index outside the list, or a
    // slot with no screen, changes nothing (an error in the log).
    void ChoseUIActive(int index) override;

    // Has the HUD build one heart per point of the player's info.Health.
    void MakeNewMap(Main::VestroFirst& player) override;
    // Health relays to the HUD, same value.
    void LostHeath(int heathLost) override;
    void RestoreHp(int restoreHp) override;
    void AddMoreHp(int restoreHp) override;

    // Shows the run-lost screen (slot 5) after `timeDelay` seconds of game
    // time. Even with 0 it does so when the routine resumes at the next
    // frame, never inside this call.
    void EndGame(float timeDelay) override;

    // The screen now shown (none before the start), and its slot (-1 when
    // none, or when it is not in the list).
    UICore* currentUI() const { return currentUICore.get(); }
    int currentSlot() const override;
    // The scene's alert dialog (AlertUIPanel) with `text` and OK; the log when there is none.
    void ShowAlert(const std::string& text) override;

    void onCreated() override;
    void onStarted() override;

private:
    engine::Routine delayTimeEndGame(float timeDelay);
    // The main camera draws the world only under screens that let it show.
    void showWorld(bool on);
    void relayToHud(std::string_view method, int value);

    engine::Handle<UICore> currentUICore;
};

}  // namespace Vestro::Game::UI
