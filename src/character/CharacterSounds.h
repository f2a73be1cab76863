#pragma once
// The character's requests to the sound service (SoundManager), kept in one
// place. With no live service they do nothing: the runner plays silently.
#include <string_view>

namespace Vestro::Game::Main {

class CharacterSounds {
public:
    // A one-shot sound by its name (a SoundName field).
    static void PlaySound(std::string_view name);
    // The footstep loop: started on the first landing, then resumed.
    static void PlayRunSound();
    // Pauses the footstep loop, if one was started.
    static void StopRunSound();
};

}  // namespace Vestro::Game::Main
