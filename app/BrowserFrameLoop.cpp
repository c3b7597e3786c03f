#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "app/WindowedGame.h"

namespace Kestrane::App {
namespace {

// Called by the browser before each display refresh. The desktop's main catches what a frame
// throws; here nobody is below us on the stack, so the loop reports it and stops.
void BrowserFrame(void* argument) {
    auto* game = static_cast<WindowedGame*>(argument);
    bool goOn = false;
    try {
        goOn = game->Frame();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrane: %s\n", error.what());
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
        delete game;
        std::printf("kestrane: the game has ended; reload the page to play again\n");
        std::fflush(stdout);
    }
}

}  // namespace

int RunFrameLoop(std::unique_ptr<WindowedGame> game) {
    // The browser calls the frame at the display's rate (0: its animation frames). The game lives on
    // the heap until the loop ends: main's stack is gone once it hands over to the browser.
    emscripten_set_main_loop_arg(BrowserFrame, game.release(), 0, /*simulate_infinite_loop=*/1);
    return 0;
}

}  // namespace Kestrane::App
