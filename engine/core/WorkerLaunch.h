#pragma once

#include <future>

namespace Engine {

/// How work that may run beside the frame is launched (std::async): on a thread of its own where
/// the platform has threads; in a browser build without them, deferred to whoever first needs it.
inline constexpr std::launch WorkerLaunch =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::launch::deferred;
#else
    std::launch::async;
#endif

}  // namespace Engine
