#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <array>

namespace engine::detail {
namespace {

struct Loaded {
    MixerLibrary lib;
    std::string error;  // empty when every function was found
};

#if defined(__EMSCRIPTEN__)

Loaded load() {
    Loaded l;
#define VESTRO_MIXER_LINK(name) l.lib.name = &::name;
    VESTRO_MIXER_FUNCTIONS(VESTRO_MIXER_LINK)
#undef VESTRO_MIXER_LINK
    return l;
}

#else

// The runtime name first (what the package installs), then the development
// link, for a library built and installed by hand.
constexpr std::array kFiles{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

Loaded load() {
    Loaded l;
    void* handle = nullptr;
    for (const char* file : kFiles) {
        // Never unloaded: SDL_mixer is one global mixer for the whole program.
        if ((handle = SDL_LoadObject(file))) break;
        l.error = std::string("SDL_mixer cannot be loaded (") + SDL_GetError() + ")";
    }
    if (!handle) return l;
    l.error.clear();
#define VESTRO_MIXER_LOAD(name)                                                                 \
    l.lib.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(handle, #name));          \
    if (!l.lib.name) {                                                                          \
        l.error = std::string("the SDL_mixer found has no " #name " (") + SDL_GetError() + ")"; \
        return l;                                                                               \
    }
    VESTRO_MIXER_FUNCTIONS(VESTRO_MIXER_LOAD)
#undef VESTRO_MIXER_LOAD
    return l;
}

#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.lib : nullptr;
}

}  // namespace engine::detail
