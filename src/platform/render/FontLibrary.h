#pragma once
// SDL_ttf's calls, through the library loaded (and initialised) at the first
// of them rather than with the program: with FreeType and HarfBuzz it brings
// several libraries, and a headless run that draws nothing needs none of
// them. The browser build links it in. When it cannot be loaded or started,
// each call fails with SDL's error saying why. Main thread only.
#include <SDL_ttf.h>

namespace engine::font {

TTF_Font* open(const char* file, int pixelSize);  // TTF_OpenFont
void close(TTF_Font* font);                       // TTF_CloseFont
int lineSkip(const TTF_Font* font);               // TTF_FontLineSkip
void setWrappedAlign(TTF_Font* font, int align);  // TTF_SetFontWrappedAlign
SDL_Surface* renderWrapped(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrapWidth);

}  // namespace engine::font
