#include "app/WindowedGame.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>

#include "app/GameSession.h"

namespace Kestrane::App {
namespace {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
constexpr float SkyRed = 0.53f;
constexpr float SkyGreen = 0.75f;
constexpr float SkyBlue = 0.92f;

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

bool OpenWindow(SdlWindow& out) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(
            stderr,
            "kestrane: no display found (%s). Run with a display, under xvfb-run, or use --headless.\n",
            SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    out.window =
        SDL_CreateWindow("Kestrane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth,
                         DefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!out.window) {
        std::fprintf(stderr, "kestrane: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    out.context = SDL_GL_CreateContext(out.window);
    if (!out.context) {
        std::fprintf(stderr, "kestrane: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    return true;
}

}  // namespace

int RunWindowed(const AppOptions& options) {
    SdlWindow window;
    if (!OpenWindow(window)) return 1;
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int64_t frames = 0;
    bool running = true;
    while (running && !runtime.QuitRequested() && (!options.frames || frames < *options.frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        uint64_t now = SDL_GetPerformanceCounter();
        runtime.Frame(static_cast<float>((now - last) / frequency));
        last = now;
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window.window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(SkyRed, SkyGreen, SkyBlue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window.window);
        ++frames;
    }
    return 0;
}

}  // namespace Kestrane::App
