/*
 * Forwards the character's calls to the run held in one file-wide slot, and does nothing when the
 * slot is empty.
 */
#include "character/CharacterRunLink.h"

#include "platform/core/InstalledSlot.h"

namespace Vestro::Game::Main {

namespace {

engine::InstalledSlot<CharacterRunLink::Run> runSlot;

// Null when no run is installed, so callers test it. Fetch it anew for each call: a kept pointer
// could outlive the run's owner.
CharacterRunLink::Run* currentRun() { return runSlot.get(); }

}  // namespace

void CharacterRunLink::install(engine::Object& owner, Run& run) { runSlot.install(owner, run); }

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
