#include "character/CharacterRunLink.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace Vestro::Game::Main {

namespace {

engine::Handle<engine::Object> runOwner;
CharacterRunLink::Run* installedRun = nullptr;

CharacterRunLink::Run* currentRun() { return runOwner ? installedRun : nullptr; }

}  // namespace

void CharacterRunLink::install(engine::Object& owner, Run& run) {
    runOwner = &owner;
    installedRun = &run;
}

bool CharacterRunLink::isPlaying() {
    Run* run = currentRun();
    return run && run->runIsPlaying();
}

void CharacterRunLink::GetDamage(int heathLost) {
    if (Run* run = currentRun()) run->GetDamage(heathLost);
}

void CharacterRunLink::RestoreHp(int restoreHp) {
    if (Run* run = currentRun()) run->RestoreHp(restoreHp);
}

void CharacterRunLink::AddMoreHp(int restoreHp) {
    if (Run* run = currentRun()) run->AddMoreHp(restoreHp);
}

void CharacterRunLink::EndGame(float timeDelay) {
    if (Run* run = currentRun()) run->EndGame(timeDelay);
}

}  // namespace Vestro::Game::Main
