#pragma once
// How engine work meant for a worker thread is launched. The browser build
// has no threads (a std::async future would wait for one forever and hang
// the page): there the work runs in place, when its result is asked for.
#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace engine
