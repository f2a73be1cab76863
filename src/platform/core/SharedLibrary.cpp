/*
 * Tries the candidate names in order with dlopen and keeps the first handle, which symbol() then
 * searches; a failure in either leaves its text in error_.
 */
#include "platform/core/SharedLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

// The browser build links every library in; nothing is opened at run time.
SharedLibrary::SharedLibrary(std::initializer_list<const char*>) : error_("no shared libraries in a browser") {}

void* SharedLibrary::symbol(const char*) { return nullptr; }

#else

SharedLibrary::SharedLibrary(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        // error_ may still hold an earlier candidate's failure after this return, so success shows
        // in handle_ alone.
        if ((handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL))) return;
        const char* why = dlerror();
        error_ = why ? why : std::string("cannot open ") + file;
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so the text read below belongs to this dlsym.
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        const char* why = dlerror();
        error_ = why ? why : std::string("no ") + name;
    }
    return found;
}

#endif

}  // namespace engine
