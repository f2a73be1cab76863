#include "level/LevelLinks.h"

#include "character/VestroFirst.h"
#include "level/CameraFollow.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::Controller {

using Main::VestroFirst;
using UI::UIController;

void LevelLinks::placeCamera(engine::Vec2 position) {
    if (CameraFollow* cam = CameraFollow::instance.get()) cam->transform().setPosition(position);
}

void LevelLinks::frameCameraOn(engine::Vec2 runnerPosition) {
    if (CameraFollow* cam = CameraFollow::instance.get()) cam->FrameOn(runnerPosition);
}

void LevelLinks::followPlayer(engine::GameObject* player, bool offCollision) {
    CameraFollow* cam = CameraFollow::instance.get();
    if (!cam) return;
    cam->player = player;
    if (offCollision) cam->OffCollision();
}

void LevelLinks::setupSkill(engine::GameObject& character) {
    if (auto* c = character.getComponent<VestroFirst>()) c->SetupSkill();
}

std::optional<int> LevelLinks::currentHealth(const engine::GameObject& character) {
    if (auto* c = character.getComponent<VestroFirst>()) return c->currHealth;
    return std::nullopt;
}

void LevelLinks::makeNewMap(engine::GameObject& character) {
    UIController* ui = UIController::instance.get();
    auto* c = character.getComponent<VestroFirst>();
    if (ui && c) ui->MakeNewMap(*c);
}

void LevelLinks::lostHeath(int heathLost) {
    if (UIController* ui = UIController::instance.get()) ui->LostHeath(heathLost);
}

void LevelLinks::restoreHp(int restoreHp) {
    if (UIController* ui = UIController::instance.get()) ui->RestoreHp(restoreHp);
}

void LevelLinks::addMoreHp(int restoreHp) {
    if (UIController* ui = UIController::instance.get()) ui->AddMoreHp(restoreHp);
}

void LevelLinks::endGame(float timeDelay) {
    if (UIController* ui = UIController::instance.get()) ui->EndGame(timeDelay);
}

void LevelLinks::selectScreen(int slot) {
    if (UIController* ui = UIController::instance.get()) ui->ChoseUIActive(slot);
}

std::optional<int> LevelLinks::currentScreen() {
    UIController* ui = UIController::instance.get();
    if (!ui || ui->currentSlot() < 0) return std::nullopt;
    return ui->currentSlot();
}

}  // namespace Vestro::Game::Controller
