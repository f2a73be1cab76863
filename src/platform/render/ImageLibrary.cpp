/*
 * Loads and saves images through SDL_image, whose functions are gathered into a table on the first
 * call. The wrappers fetch that table from functions() and report failure in the manner of the
 * call they stand for, null for a surface and -1 for a save, when it is not usable.
 */
#include "platform/render/ImageLibrary.h"

#include <SDL_image.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/render/LoadedFunctions.h"

namespace engine::image {
namespace {

struct Functions {
    decltype(&::IMG_Init) init = nullptr;
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    std::string error;  // empty when all were found
};

Functions found() {
    Functions f;
#if defined(__EMSCRIPTEN__)
    f = {&::IMG_Init, &::IMG_Load, &::IMG_LoadSizedSVG_RW, &::IMG_SavePNG, {}};
#else
    // The runtime name first (what the package installs), then the
    // development link, for a library built and installed by hand.
    static SharedLibrary library({"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
    if (!library.find("IMG_Init", f.init) || !library.find("IMG_Load", f.load) ||
        !library.find("IMG_LoadSizedSVG_RW", f.loadSizedSvg) || !library.find("IMG_SavePNG", f.savePng)) {
        // Drops pointers found before the lookup that failed, so the table is either complete or
        // empty.
        f = {};
        f.error = "SDL_image cannot be loaded (" + library.error() + ")";
        Log::error(f.error, "; no sprite can be drawn");
        return f;
    }
#endif
    // IMG_Init returns the formats that are ready, so the PNG bit is tested. Its absence is only a
    // warning: error stays empty and the table is still returned for other formats.
    if ((f.init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::warning("SDL_image: no PNG support: ", SDL_GetError());
    return f;
}

const Functions* functions() {
    // The outcome, good or bad, is fixed at the first call; later calls do not search for the
    // library again.
    static const Functions f = found();
    return detail::usable(f);
}

}  // namespace

SDL_Surface* load(const char* file) {
    const Functions* f = functions();
    return f ? f->load(file) : nullptr;
}

SDL_Surface* loadSizedSvg(SDL_RWops* source, int width, int height) {
    const Functions* f = functions();
    return f ? f->loadSizedSvg(source, width, height) : nullptr;
}

int savePng(SDL_Surface* surface, const char* file) {
    const Functions* f = functions();
    return f ? f->savePng(surface, file) : -1;
}

}  // namespace engine::image
