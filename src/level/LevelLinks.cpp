/*
 * Forwards calls from the level to the camera follower, the character component or the installed
 * screens. It keeps no state: the receiver is looked up again on each call, so one that has come
 * or gone since the last call is handled. The queries answer with an empty optional when there is
 * nothing to ask.
 */
#include "level/LevelLinks.h"

#include "character/VestroFirst.h"
#include "level/CameraFollow.h"
#include "level/RunScreens.h"

namespace Vestro::Game::Controller {

using Main::VestroFirst;

void LevelLinks::placeCamera(engine::Vec2 position) {
    if (CameraFollow* cam = CameraFollow::instance.get()) cam->transform().setPosition(position);
}

void LevelLinks::frameCameraOn(engine::Vec2 runnerPosition) {
    if (CameraFollow* cam = CameraFollow::instance.get()) cam->FrameOn(runnerPosition);
}

// The target is set before OffCollision runs, so the camera already has its new runner when its
// edge objects go off.
void LevelLinks::followPlayer(engine::GameObject* player, bool offCollision) {
    CameraFollow* cam = CameraFollow::instance.get();
    if (!cam) return;
    cam->player = player;
    if (offCollision) cam->OffCollision();
}

void LevelLinks::setupSkill(engine::GameObject& character) {
    if (auto* c = character.getComponent<VestroFirst>()) c->SetupSkill();
}

// An empty result means no character component; a character at zero health still returns 0, so
// test the optional and not only its value.
std::optional<int> LevelLinks::currentHealth(const engine::GameObject& character) {
    if (auto* c = character.getComponent<VestroFirst>()) return c->currHealth;
    return std::nullopt;
}

void LevelLinks::makeNewMap(engine::GameObject& character) {
    RunScreens* screens = RunScreens::current();
    auto* c = character.getComponent<VestroFirst>();
    if (screens && c) screens->MakeNewMap(*c);
}

void LevelLinks::lostHeath(int heathLost) {
    if (RunScreens* screens = RunScreens::current()) screens->LostHeath(heathLost);
}

void LevelLinks::restoreHp(int restoreHp) {
    if (RunScreens* screens = RunScreens::current()) screens->RestoreHp(restoreHp);
}

void LevelLinks::addMoreHp(int restoreHp) {
    if (RunScreens* screens = RunScreens::current()) screens->AddMoreHp(restoreHp);
}

void LevelLinks::endGame(float timeDelay) {
    if (RunScreens* screens = RunScreens::current()) screens->EndGame(timeDelay);
}

void LevelLinks::selectScreen(int slot) {
    if (RunScreens* screens = RunScreens::current()) screens->ChoseUIActive(slot);
}

// A negative slot means no screen and becomes an empty result, while slot 0, the map view, is a
// real answer.
std::optional<int> LevelLinks::currentScreen() {
    RunScreens* screens = RunScreens::current();
    if (!screens || screens->currentSlot() < 0) return std::nullopt;
    return screens->currentSlot();
}

void LevelLinks::showAlert(const std::string& text) {
    if (RunScreens* screens = RunScreens::current()) screens->ShowAlert(text);
}

}  // namespace Vestro::Game::Controller
