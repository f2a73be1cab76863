#include "platform/audio/MixerLibrary.h"

#include "platform/core/SharedLibrary.h"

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

Loaded load() {
    Loaded l;
    // The runtime name first (what the package installs), then the
    // development link, for a library built and installed by hand.
    SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    if (!library.opened()) {
        l.error = "SDL_mixer cannot be loaded (" + library.error() + ")";
        return l;
    }
#define VESTRO_MIXER_LOAD(name)                                                     \
    if (!library.find(#name, l.lib.name)) {                                         \
        l.error = "the SDL_mixer found has no " #name " (" + library.error() + ")"; \
        return l;                                                                   \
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
