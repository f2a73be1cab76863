#pragma once
// SDL_image's calls, through the library loaded at the first of them rather
// than with the program: with its codecs it brings a dozen libraries, and a
// headless run that draws nothing needs none of them. The browser build links
// it in. When it cannot be loaded, each call fails with SDL's error saying why.
// Any thread, as SDL_image itself allows.
#include <SDL.h>

namespace engine::image {

SDL_Surface* load(const char* file);                                  // IMG_Load
SDL_Surface* loadSizedSvg(SDL_RWops* source, int width, int height);  // IMG_LoadSizedSVG_RW
int savePng(SDL_Surface* surface, const char* file);                  // IMG_SavePNG

}  // namespace engine::image
