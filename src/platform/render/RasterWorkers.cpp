/*
 * Runs raster jobs on a fixed set of threads that share one queue, guarded by a mutex, and hands
 * each result back through a future. Without threads, submit() runs the job itself before
 * returning.
 */
#include "platform/render/RasterWorkers.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

RasterWorkers::RasterWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
    std::deque<std::packaged_task<MadeRaster()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken out under the lock but destroyed after the joins, so the mutex is not held while
        // the jobs' captures are released.
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // Nobody waits for these any more; their futures report a broken promise.
    dropped.clear();
}

int RasterWorkers::defaultThreads() {
#ifdef __EMSCRIPTEN__
    return 0;  // the browser build has no threads
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0, which still gives one thread; 8 cores give 4.
    return std::clamp(cores - 1, 1, 4);
#endif
}

std::future<MadeRaster> RasterWorkers::submit(std::function<MadeRaster()> job, bool waitedFor) {
    std::packaged_task<MadeRaster()> task(std::move(job));
    std::future<MadeRaster> result = task.get_future();
    if (threads_.empty()) {
        task();
        return result;
    }
    {
        std::lock_guard lock(mutex_);
        if (waitedFor)
            queue_.push_front(std::move(task));
        else
            queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
}

void RasterWorkers::work() {
    for (;;) {
        std::packaged_task<MadeRaster()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue, so a stopping pool starts no further job.
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked so that other threads can take jobs meanwhile; an exception ends up in the
        // future.
        task();
    }
}

}  // namespace engine
