#pragma once

#include <future>

namespace Engine {

/// How work the game hands off (reading a string table) runs: on a worker thread where the build
/// has threads, and where it has none (the browser build, KESTRANE_NO_THREADS) on the main loop, at
/// the moment the game waits for its result. Either way the result is collected in the same frame.
constexpr std::launch BackgroundLaunch() {
#ifdef KESTRANE_NO_THREADS
    return std::launch::deferred;
#else
    return std::launch::async;
#endif
}

}  // namespace Engine
