/*
 * Runs a callback after a coroutine delay, skipping an empty one.
 */
#include "game/DelayUtils.h"

namespace Kestrane::Utils {

Engine::Routine DelayUtils::ExecuteAfterTime(float time, std::function<void()> task) {
    co_await Engine::WaitForSeconds{time};
    if (task) task();
}

}  // namespace Kestrane::Utils
