#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Input;

/// What the window itself reported while pumping its events.
struct WindowEvents {
    bool quitRequested = false;
    /// The window lost the focus or was minimised: a phone game would be sent to the background.
    bool wentToBackground = false;
};

/// The game's window: an SDL2 window with an OpenGL ES 3.0 context made current on the calling
/// thread, high-DPI aware (draw at DrawableSize(), which may exceed the window size), vsync when
/// the driver allows it. Its event pump latches keyboard, mouse, touch and game-controller events
/// into Engine::Input; nothing polls the keyboard state, so a key pressed and released within one
/// frame is still seen.
class Window {
public:
    struct Options {
        std::string title = "Kestrane";
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool vsync = true;
        /// Called once a display is found, before the window and its GL context are made (the
        /// slow part, about 100 ms under Xvfb): work that needs no window can start beside it.
        std::function<void()> displayFound;
    };

    /// Opens the window, or returns null with a one-line reason in `error` (no display, no GL ES 3.0).
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains the event queue into `input`; call once per frame before the runtime's frame.
    WindowEvents PumpEvents(Input& input);
    void ToggleFullscreen();
    bool IsFullscreen() const { return _fullscreen; }
    /// Pixels the GL context draws into (window size times the display's scale).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    /// Shows the frame drawn since the last swap (the back buffer is undefined afterwards).
    void SwapBuffers();
    /// The refresh rate of the window's display in Hz, or 0 when the display does not say.
    int RefreshRate() const;

private:
    Window() = default;
    void Translate(const SDL_Event& event, Input& input, WindowEvents& events);
    void TranslateController(const SDL_Event& event, Input& input);
    /// Window coordinates (top-left origin) to drawable pixels with the origin at the bottom left.
    glm::vec2 ToPointerPosition(float windowX, float windowY) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    // Which way each stick axis currently holds an arrow key: -1, 0 or +1.
    std::array<int, 2> _stickDirection{};
};

}  // namespace Engine
