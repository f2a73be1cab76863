#pragma once
// A few threads that rasterise SVGs into surfaces, so that a sprite seen for
// the first time does not hold up the frame that draws it. Jobs run in the
// order they were given, except that one the caller is about to wait for
// goes ahead of those queued. A surface never becomes a texture here: that stays
// on the render thread. Destroying the pool waits for the jobs already
// started and drops the rest (their futures then hold a broken promise).
// With no threads (the browser build) a job runs in place when it is given.
#include <climits>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/OpacityRuns.h"

struct SDL_Surface;

namespace engine {

// A job's surface (null when it failed), with where it is clear or opaque
// when the job measured that: by cells, and the first of the bottom rows that
// are all opaque (INT_MAX: none, or not measured).
struct MadeRaster {
    SDL_Surface* surface = nullptr;
    OpacityRuns opacity;
    int opaqueFromRow = INT_MAX;
};

class RasterWorkers {
public:
    explicit RasterWorkers(int threads);
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // The future's surface belongs to whoever takes it.
    std::future<MadeRaster> submit(std::function<MadeRaster()> job, bool waitedFor = false);
    // Threads for this machine: one core is left to the main thread; none in the browser.
    static int defaultThreads();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<MadeRaster()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
