/*
 * Keeps one current screen and moves it by activating and deactivating the screens' objects, which
 * fires their hooks. onStarted puts up the first screen unless ChoseUIActive has already set one;
 * both end by letting the main camera draw or not, according to the new screen's coversWorld. The
 * health calls take a separate path: they go through relayToHud, which finds the HUD's method by
 * name and leaves the current screen untouched.
 */
#include "ui/level/UIController.h"

#include <string>

#include "character/VestroFirst.h"
#include "level/ScreenSlots.h"
#include "platform/assets/Fields.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "ui/level/AlertUIPanel.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(UIController, engine::Component);

engine::Handle<UIController> UIController::instance;

void UIController::describe(engine::ClassBuilder<UIController>& c) {
    c.field("uiCores", &UIController::uiCores)
        .field("startUI", &UIController::startUI)
        .field("inGameUI", &UIController::inGameUI)
        .method("ChoseUIActive", &UIController::ChoseUIActive)
        .method("LostHeath", &UIController::LostHeath)
        .method("RestoreHp", &UIController::RestoreHp)
        .method("AddMoreHp", &UIController::AddMoreHp)
        .method("EndGame", &UIController::EndGame);
}

void UIController::onCreated() {
    instance = this;
    std::vector<const engine::GameObject*> screens;
    // An unset entry is passed on as nullptr rather than left out, so positions in this list still
    // equal slot numbers.
    for (const auto& h : uiCores) screens.push_back(h ? &h->gameObject() : nullptr);
    for (const std::string& problem : ScreenSlots::problems(screens))
        Log::error("UIController '", gameObject().name(), "': ", problem);
    Controller::RunScreens::install(*this, *this);
}

void UIController::onStarted() {
    // A screen chosen before the first frame (a run started at once) stays;
    // showing the start screen as well would leave two screens up.
    if (currentUICore) return;
    UICore* start = startUI.get();
    if (!start) {
        Log::error("UIController '", gameObject().name(), "': startUI is not set; no screen is shown");
        return;
    }
    // Goes round ChoseUIActive because startUI is a handle of its own; if it is not also in
    // uiCores, currentSlot gives -1 while it is up.
    start->gameObject().setActive(true);
    currentUICore = start;
    showWorld(!start->coversWorld);
}

void UIController::ChoseUIActive(int index) {
    // Checked before anything is switched off, so a bad slot never leaves the game without a screen.
    if (index < 0 || index >= static_cast<int>(uiCores.size())) {
        Log::error("UIController: no screen slot ", index, " (uiCores has ", uiCores.size(), ")");
        return;
    }
    UICore* next = uiCores[static_cast<std::size_t>(index)].get();
    if (!next) {
        Log::error("UIController: screen slot ", index, " is empty");
        return;
    }
    if (UICore* old = currentUICore.get()) old->gameObject().setActive(false);
    next->gameObject().setActive(true);
    // Set after the activation, so code that runs as part of it still sees the previous screen as
    // the current one.
    currentUICore = next;
    showWorld(!next->coversWorld);
}

// Switches the camera component, not its object; with no tagged camera it does nothing.
void UIController::showWorld(bool on) {
    if (engine::GameObject* cam = scene().findWithTag("MainCamera"))
        if (auto* camera = cam->getComponent<engine::Camera>()) camera->setEnabled(on);
}

// Searches from slot 0, so a screen listed in two slots is reported under the lower one.
int UIController::currentSlot() const {
    UICore* current = currentUICore.get();
    if (!current) return -1;
    for (std::size_t i = 0; i < uiCores.size(); ++i)
        if (uiCores[i].get() == current) return static_cast<int>(i);
    return -1;
}

void UIController::ShowAlert(const std::string& text) {
    if (AlertUIPanel* alert = AlertUIPanel::GetInstance()) {
        alert->ShowText(text, {}, false);
        return;
    }
    Log::warning("UIController: no alert dialog for \"", text, "\"");
}

// With a Health of 3 this calls the HUD's CreateNewMap(3), which builds three full hearts.
void UIController::MakeNewMap(Main::VestroFirst& player) { relayToHud("CreateNewMap", player.info.Health); }

void UIController::LostHeath(int heathLost) { relayToHud("LostHeathUI", heathLost); }

void UIController::RestoreHp(int restoreHp) { relayToHud("RestoreHp", restoreHp); }

void UIController::AddMoreHp(int restoreHp) { relayToHud("AddMoreHp", restoreHp); }

void UIController::EndGame(float timeDelay) { startRoutine(delayTimeEndGame(timeDelay)); }

engine::Routine UIController::delayTimeEndGame(float timeDelay) {
    // Game time stands still at time scale 0, so the wait does not run on while the pause screen
    // is up.
    co_await engine::WaitSeconds{timeDelay};
    ChoseUIActive(ScreenSlots::kLost);
}

void UIController::relayToHud(std::string_view method, int value) {
    UICore* hud = inGameUI.get();
    if (!hud) {
        Log::warning("UIController: no in-level HUD (inGameUI) for ", method, "(", value, ")");
        return;
    }
    // Looked up under the HUD's own class name, so any UICore subclass that registers these method
    // names can serve as the HUD, and this class needs no knowledge of its type.
    const engine::MethodCaller* call = engine::ClassRegistry::instance().findMethod(hud->className(), method);
    if (!call) {
        Log::warning("UIController: the HUD ", hud->className(), " on '", hud->gameObject().name(), "' has no method ",
                     method, "; ", method, "(", value, ") not shown");
        return;
    }
    std::string error;
    // The call reports failure by returning false with the reason in error; it is logged with the
    // class and method so the broken registration can be found.
    if (!(*call)(*hud, engine::Value(value), error))
        Log::error("UIController: ", hud->className(), ".", method, ": ", error);
}

}  // namespace Vestro::Game::UI
