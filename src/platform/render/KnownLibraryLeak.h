#pragma once
// SDL_image's SVG loader keeps a few bytes for some files (seen with
// viewBox-only and unit-suffixed sizes) and never frees them. The
// distribution's SDL has no frame pointers, so a leak report cannot tell
// that allocation from any other made through SDL. Instead, while one of
// these is alive, the sanitizer build's leak checker ignores what is
// allocated, so wrapping just the SVG loads keeps every other leak, ours
// through SDL included, reported. In other builds it does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class KnownLibraryLeak {
public:
#if defined(__SANITIZE_ADDRESS__)
    KnownLibraryLeak() { __lsan_disable(); }
    ~KnownLibraryLeak() { __lsan_enable(); }
#else
    KnownLibraryLeak() {}
#endif
    KnownLibraryLeak(const KnownLibraryLeak&) = delete;
    KnownLibraryLeak& operator=(const KnownLibraryLeak&) = delete;
};

}  // namespace engine
