#include "platform/render/FrameTimeLog.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {

FrameTimeLog FrameTimeLog::fromEnvironment() {
    const char* path = std::getenv("VESTRO_FRAME_TIMES");
    return FrameTimeLog(path ? path : "");
}

FrameTimeLog::~FrameTimeLog() {
    if (active()) write();
}

void FrameTimeLog::workDone() {
    if (!active()) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (first_ == 0) first_ = now;
    if (workStart_ == 0) return;  // the first frame's start is unknown: start-up is measured elsewhere
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    frames_.push_back(
        {static_cast<double>(now - first_) / freq, static_cast<double>(now - workStart_) * 1000.0 / freq});
}

void FrameTimeLog::waitDone() {
    if (active() && first_ != 0) workStart_ = SDL_GetPerformanceCounter();
}

void FrameTimeLog::write() const {
    std::FILE* f = std::fopen(path_.c_str(), "w");
    if (!f) {
        Log::error("frame times: cannot write '", path_, "'");
        return;
    }
    for (const Frame& fr : frames_) std::fprintf(f, "%.4f %.3f\n", fr.at, fr.busyMs);
    std::fclose(f);
}

}  // namespace engine
