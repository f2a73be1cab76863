#include "character/CharacterRunLink.h"

#include "level/GameController.h"

namespace Vestro::Game::Main {

using Controller::GameController;

bool CharacterRunLink::isPlaying() {
    GameController* gc = GameController::instance.get();
    return gc && gc->isPlaying;
}

void CharacterRunLink::GetDamage(int heathLost) {
    if (GameController* gc = GameController::instance.get()) gc->GetDamage(heathLost);
}

void CharacterRunLink::RestoreHp(int restoreHp) {
    if (GameController* gc = GameController::instance.get()) gc->RestoreHp(restoreHp);
}

void CharacterRunLink::AddMoreHp(int restoreHp) {
    if (GameController* gc = GameController::instance.get()) gc->AddMoreHp(restoreHp);
}

void CharacterRunLink::EndGame(float timeDelay) {
    if (GameController* gc = GameController::instance.get()) gc->EndGame(timeDelay);
}

}  // namespace Vestro::Game::Main
