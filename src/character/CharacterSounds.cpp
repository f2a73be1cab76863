/*
 * Passes each sound request on to SoundManager, looking it up on every call and dropping the
 * request when there is none.
 */
#include "character/CharacterSounds.h"

#include "sound/SoundManager.h"

namespace Vestro::Game::Main {

using Manager::SoundManager;

void CharacterSounds::PlaySound(std::string_view name) {
    if (SoundManager* s = SoundManager::GetInstance()) s->PlaySound(name);
}

void CharacterSounds::PlayRunSound() {
    if (SoundManager* s = SoundManager::GetInstance()) s->PlayRunSound();
}

void CharacterSounds::StopRunSound() {
    if (SoundManager* s = SoundManager::GetInstance()) s->StopRunSound();
}

}  // namespace Vestro::Game::Main
