#pragma once
// SDL_mixer, reached through the functions MixerAudioPlayer uses. The desktop
// build loads the library when the first audio device is about to open, not
// with the program: its codecs bring some twenty libraries (MIDI synthesis
// alone a dozen), loading them was a tenth of a headless replay, and a
// headless run never opens a device. The browser build links it in.
#include <SDL_mixer.h>

#include <string>

namespace engine::detail {

// clang-format off
#define VESTRO_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio) \
    X(Mix_CloseAudio) \
    X(Mix_AllocateChannels) \
    X(Mix_LoadWAV_RW) \
    X(Mix_LoadMUS) \
    X(Mix_FreeChunk) \
    X(Mix_FreeMusic) \
    X(Mix_PlayChannelTimed) \
    X(Mix_Playing) \
    X(Mix_Volume) \
    X(Mix_Pause) \
    X(Mix_Resume) \
    X(Mix_HaltChannel) \
    X(Mix_PlayMusic) \
    X(Mix_FadeInMusic) \
    X(Mix_FadeOutMusic) \
    X(Mix_HaltMusic) \
    X(Mix_PauseMusic) \
    X(Mix_ResumeMusic) \
    X(Mix_PausedMusic) \
    X(Mix_PlayingMusic) \
    X(Mix_VolumeMusic)
// clang-format on

struct MixerLibrary {
#define VESTRO_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    VESTRO_MIXER_FUNCTIONS(VESTRO_MIXER_POINTER)
#undef VESTRO_MIXER_POINTER
};

// The library, loaded at the first call. Null when it cannot be loaded or
// lacks a function, with what failed in `error`.
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace engine::detail
