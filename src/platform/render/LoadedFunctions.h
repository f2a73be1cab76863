#pragma once
// Internal to the render module: the function table of a library loaded at
// its first call (ImageLibrary, FontLibrary).
#include <SDL.h>

namespace engine::detail {

// `table`, or null with SDL's error set to its `error` when that is not empty
// (the library could not be loaded or started), so that the caller's usual
// error report says why.
template <class Table>
const Table* usable(const Table& table) {
    if (table.error.empty()) return &table;
    SDL_SetError("%s", table.error.c_str());
    return nullptr;
}

}  // namespace engine::detail
