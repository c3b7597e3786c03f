// A window that prints every input event it hands to Engine::Input, one line each, so a script
// driving a real X server (tests/app/xvfb_input_test.sh) can check what reaches the game:
//   key Left down | key Left up | pointer down -1 100 620 | background
// Pointer positions are drawable pixels from the bottom left. Quits on the window's close, or
// after the number of seconds given as its only argument (default 30).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/Input.h"
#include "engine/platform/Window.h"

namespace {

constexpr const char* KeyNames[] = {"Left", "Right",  "Up",    "Down",  "A",   "D",  "W",
                                    "S",    "Escape", "Enter", "Space", "F11", "F12"};
static_assert(std::size(KeyNames) == static_cast<size_t>(Engine::Key::Count));

void PrintFrame(const Engine::Input& input) {
    for (size_t index = 0; index < std::size(KeyNames); ++index) {
        auto key = static_cast<Engine::Key>(index);
        if (input.GetKeyDown(key)) std::printf("key %s down\n", KeyNames[index]);
        if (input.GetKeyUp(key)) std::printf("key %s up\n", KeyNames[index]);
    }
    for (const Engine::PointerEvent& event : input.PointerEvents()) {
        if (event.kind == Engine::PointerEvent::Kind::Move) continue;
        std::printf("pointer %s %lld %.0f %.0f\n",
                    event.kind == Engine::PointerEvent::Kind::Down ? "down" : "up",
                    static_cast<long long>(event.pointerId), event.position.x, event.position.y);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 30.0;
    std::string error;
    auto window = Engine::Window::Open({.title = "Kestrane Input Probe"}, error);
    if (!window) {
        std::fprintf(stderr, "window_input_probe: %s\n", error.c_str());
        return 1;
    }
    Engine::Input input;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Engine::WindowEvents events = window->PumpEvents(input);
        PrintFrame(input);
        if (events.wentToBackground) std::printf("background\n");
        if (events.quitRequested) break;
        input.EndFrame();
        window->SwapBuffers();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}
