// Raster jobs run in the order given, but one the caller is about to wait for
// goes ahead of those still queued: a frame that must wait for a sprite does
// not wait for every size queued for later frames too.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

#include "platform/render/RasterWorkers.h"

using namespace engine;

TEST(RasterWorkers, AJobWaitedForGoesAheadOfTheQueue) {
    RasterWorkers workers(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex m;
    std::vector<int> order;
    auto job = [&](int id) {
        return [&, id] {
            std::lock_guard lock(m);
            order.push_back(id);
            return MadeRaster{};
        };
    };
    std::promise<void> started;
    auto blocker = workers.submit([&] {
        started.set_value();
        released.wait();
        return MadeRaster{};
    });
    started.get_future().wait();  // the one thread is busy: what follows queues
    auto later1 = workers.submit(job(1));
    auto later2 = workers.submit(job(2));
    auto urgent = workers.submit(job(3), true);
    release.set_value();
    urgent.get();
    later1.get();
    later2.get();
    blocker.get();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST(RasterWorkers, WithoutThreadsAJobRunsWhenGiven) {
    RasterWorkers workers(0);
    bool ran = false;
    auto f = workers.submit([&] {
        ran = true;
        return MadeRaster{};
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(f.get().surface, nullptr);
}
