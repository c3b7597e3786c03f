#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace Engine::Testing {

/// A test suite sharing one small offscreen window (SDL's offscreen driver: EGL on Mesa, no X
/// server). A test's SetUp skips, with openError as the reason, where no GL ES context could be
/// made (window is null).
class OffscreenGlSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::Open({.title = "Kestrane GL test", .width = 320, .height = 180, .vsync = false},
                              openError)
                     .release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    static inline Window* window = nullptr;
    static inline std::string openError;
};

}  // namespace Engine::Testing
