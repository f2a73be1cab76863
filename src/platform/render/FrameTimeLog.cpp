/*
 * Times each frame in performance counter ticks and keeps the results in memory until the
 * destructor writes them out, so no file is written between frames. A frame runs from waitDone(),
 * which resets the clocks and spans, through spanDone() calls, to workDone(), which stores it.
 */
#include "platform/render/FrameTimeLog.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Only differences between two readings are used. Without a thread clock both are 0, and so is the
// CPU time.
double threadCpuMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
#endif
    return 0;
}
}  // namespace

FrameTimeLog FrameTimeLog::fromEnvironment() {
    const char* path = std::getenv("VESTRO_FRAME_TIMES");
    return FrameTimeLog(path ? path : "");
}

FrameTimeLog::~FrameTimeLog() {
    if (active()) write();
}

void FrameTimeLog::spanDone(Span span) {
    if (!active() || workStart_ == 0) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Adds rather than assigns, so a span reported several times in a frame sums its parts.
    spans_[static_cast<std::size_t>(span)] += now - spanStart_;
    spanStart_ = now;
}

void FrameTimeLog::workDone(int rastersMade) {
    if (!active()) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Also opens the gate in waitDone(), which does nothing until one frame has ended.
    if (first_ == 0) first_ = now;
    if (workStart_ == 0) return;  // the first frame's start is unknown: start-up is measured elsewhere
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Frame f{static_cast<double>(now - first_) / freq,
            static_cast<double>(now - workStart_) * 1000.0 / freq,
            {},
            rastersMade,
            threadCpuMs() - cpuStart_};
    for (std::size_t i = 0; i < kSpans; ++i) f.spanMs[i] = static_cast<float>(spans_[i] * 1000.0 / freq);
    frames_.push_back(f);
}

void FrameTimeLog::waitDone() {
    if (!active() || first_ == 0) return;
    // One reading serves both, so the first span begins exactly where the busy time does.
    workStart_ = spanStart_ = SDL_GetPerformanceCounter();
    cpuStart_ = threadCpuMs();
    spans_.fill(0);
}

void FrameTimeLog::write() const {
    std::FILE* f = std::fopen(path_.c_str(), "w");
    if (!f) {
        Log::error("frame times: cannot write '", path_, "'");
        return;
    }
    for (const Frame& fr : frames_) {
        std::fprintf(f, "%.4f %.3f", fr.at, fr.busyMs);
        for (float ms : fr.spanMs) std::fprintf(f, " %.3f", ms);
        std::fprintf(f, " %d %.3f\n", fr.rastersMade, fr.cpuMs);
    }
    std::fclose(f);
}

}  // namespace engine
