/*
 * Forwards a handful of calls to SDL_ttf through a table of function pointers filled on first use.
 * Each wrapper asks functions() for the table and gets null when it is not usable, in which case
 * it returns a null, zero or no-op result. Natively the symbols are looked up in a shared library,
 * while under Emscripten their addresses are taken directly; both ways then share the same
 * start-up step.
 */
#include "platform/render/FontLibrary.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/render/LoadedFunctions.h"

namespace engine::font {
namespace {

struct Functions {
    decltype(&::TTF_OpenFont) open = nullptr;
    decltype(&::TTF_CloseFont) close = nullptr;
    decltype(&::TTF_FontLineSkip) lineSkip = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) setWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;
    std::string error;  // empty when the library is loaded and started
};

Functions found() {
    Functions f;
    // Needed only while starting up, so these two stay out of the table.
    decltype(&::TTF_Init) init = nullptr;
    decltype(&::TTF_WasInit) wasInit = nullptr;
#if defined(__EMSCRIPTEN__)
    init = &::TTF_Init;
    wasInit = &::TTF_WasInit;
    f = {&::TTF_OpenFont,
         &::TTF_CloseFont,
         &::TTF_FontLineSkip,
         &::TTF_SetFontWrappedAlign,
         &::TTF_RenderUTF8_Blended_Wrapped,
         {}};
#else
    // The runtime name first (what the package installs), then the
    // development link, for a library built and installed by hand.
    static SharedLibrary library({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
    if (!library.find("TTF_Init", init) || !library.find("TTF_WasInit", wasInit) ||
        !library.find("TTF_OpenFont", f.open) || !library.find("TTF_CloseFont", f.close) ||
        !library.find("TTF_FontLineSkip", f.lineSkip) || !library.find("TTF_SetFontWrappedAlign", f.setWrappedAlign) ||
        !library.find("TTF_RenderUTF8_Blended_Wrapped", f.renderWrapped)) {
        // The lookups stop at the first missing symbol, so some pointers may already be set;
        // clearing them leaves no half-filled table.
        f = {};
        f.error = "SDL_ttf cannot be loaded (" + library.error() + ")";
        Log::error(f.error, "; no text can be drawn");
        return f;
    }
#endif
    // TTF_WasInit is asked first so that an SDL_ttf already started is not initialised a second
    // time. TTF_Init returns 0 on success.
    if (wasInit() == 0 && init() != 0) {
        f = {};
        f.error = std::string("SDL_ttf cannot start (") + SDL_GetError() + ")";
        Log::error(f.error, "; no text can be drawn");
    }
    return f;
}

const Functions* functions() {
    // Runs once, on the first call of any wrapper. A failure is kept as well, so it is logged once
    // and not retried.
    static const Functions f = found();
    return detail::usable(f);
}

}  // namespace

TTF_Font* open(const char* file, int pixelSize) {
    const Functions* f = functions();
    return f ? f->open(file, pixelSize) : nullptr;
}

void close(TTF_Font* font) {
    if (const Functions* f = functions()) f->close(font);
}

int lineSkip(const TTF_Font* font) {
    const Functions* f = functions();
    // Callers must expect a line height of 0 when the library is unavailable.
    return f ? f->lineSkip(font) : 0;
}

void setWrappedAlign(TTF_Font* font, int align) {
    if (const Functions* f = functions()) f->setWrappedAlign(font, align);
}

SDL_Surface* renderWrapped(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrapWidth) {
    const Functions* f = functions();
    return f ? f->renderWrapped(font, text, color, wrapWidth) : nullptr;
}

}  // namespace engine::font
