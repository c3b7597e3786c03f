#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/app/GlSessionDrawing.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {

/// The render tests' common ground: an offscreen window, a data folder of the test's own, and a
/// game session that draws into the window with GL while its sound goes to the null output.
/// A test's SetUp opens the window (skipping where no GL ES context can be made), fills in
/// `options` and starts the session. The members go in reverse order: the session before the
/// window it draws into, the folder it saves into last.
template <class Param>
class WindowedSessionTest : public ::testing::TestWithParam<Param> {
protected:
    /// Opens the window, with the system's language set first when one is given (the session
    /// reads it as it starts); false, with the reason in `openError`, where none can be opened.
    bool OpenWindow(const char* title, int width, int height, const char* language = nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (language) setenv("LANG", language, 1);
        window = Engine::Window::Open({.title = title, .width = width, .height = height, .vsync = false},
                                      openError);
        return window != nullptr;
    }
    /// The session, with `options` as the test set them; the sound and the data folder are these.
    void StartSession() {
        options.headless = true;
        options.dataDir = dataFolder.String();
        session = std::make_unique<GameSession>(options);
        gl = &DrawWithGl(*session);
    }
    /// Before a frame: the drawing and the canvases take the window's size.
    void SizeToWindow() { SizeFrame(*session, *gl, window->DrawableSize()); }

    Engine::Testing::TempFolder dataFolder{"kestrane-render"};
    AppOptions options;
    std::string openError;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<GameSession> session;
    Engine::GlRenderer* gl = nullptr;
};

}  // namespace Kestrane::App
