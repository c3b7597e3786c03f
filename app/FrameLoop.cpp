/*
 * Alternates frames with pacing on the caller's stack until a frame returns false.
 */
#include "app/WindowedGame.h"

namespace Kestrane::App {

int RunFrameLoop(std::unique_ptr<WindowedGame> game) {
    while (game->Frame()) game->Pace();
    return 0;
}

}  // namespace Kestrane::App
