/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL events into engine input. Open
 * first checks for a usable display, which also initialises SDL, then creates the window and its
 * context in that order; the Window object owns both and shuts SDL down at its end. PumpEvents
 * drains the event queue through Translate: keys, pointers and controllers feed Input, while quit
 * and background notices come back as flags. Pointer positions are converted to drawable pixels
 * counted from the bottom edge.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cmath>
#include <glm/common.hpp>
#include <optional>

#include "engine/core/Input.h"

namespace Engine {
namespace {

// A stick pushed past this share of its travel holds an arrow key; it lets go below half of it.
constexpr float StickPressThreshold = 0.5f;
// The gap between the two thresholds keeps a stick hovering near one of them from pressing and
// releasing its key over and over.
constexpr float StickReleaseThreshold = 0.25f;
constexpr float StickRange = 32767.0f;

// Replaces line breaks so SDL's error text fits into a one-line message.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

// Buttons become keys, so readers of Input see A as Enter and Start as Escape without knowing
// about controllers.
std::optional<Key> KeyOfButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

/// SDL falls back to its invisible offscreen driver when there is no display; a player asking for
/// a window would then see nothing, so only a driver asked for by name may be an invisible one.
std::optional<std::string> MissingDisplay() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#ifdef __linux__
    // Tested before SDL_Init so the message can name the unset variables; setting SDL_VIDEODRIVER
    // skips this test.
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return "no display found (" + OneLine(SDL_GetError()) + ")";
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With SDL_VIDEODRIVER=offscreen the names match and the driver is accepted. With it unset,
    // the same driver is refused, and SDL is shut down here because no Window exists yet to do it.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        return "no display found (only SDL's " + driver + " driver is available)";
    }
    // SDL stays initialised on this path; ~Window shuts it down.
    return std::nullopt;
}

void SetKey(Input& input, Key key, bool down) {
    if (down)
        input.PressKey(key);
    else
        input.ReleaseKey(key);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches stay touches, with their finger ids
    if (auto missing = MissingDisplay()) {
        error = *missing;
        return nullptr;
    }
    // Called once a display is known to exist, but before the window and context, which can still
    // fail.
    if (options.displayFound) options.displayFound();
    // Made before the SDL objects so that each early return below destroys it, releasing whatever
    // was created and quitting SDL.
    std::unique_ptr<Window> window(new Window());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->_window) {
        error = "cannot open a window (" + OneLine(SDL_GetError()) + ")";
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = "no OpenGL ES 3.0 context (" + OneLine(SDL_GetError()) + ")";
        return nullptr;
    }
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return window;
}

// Handles a partly opened window, hence the null checks. The context goes before its window, and
// SDL_Quit comes last because it shuts down all of SDL.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

WindowEvents Window::PumpEvents(Input& input) {
    // Flags are only ever set while draining, so one batch can report both a quit and a move to
    // the background.
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, input, events);
    return events;
}

void Window::Translate(const SDL_Event& event, Input& input, WindowEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                events.wentToBackground = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key sends a single press.
            if (event.key.repeat) break;
            if (auto key = KeyOf(event.key.keysym.sym)) SetKey(input, *key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL derives from touches are skipped, since the finger events
            // below already report them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.AddPointerEvent(
                {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                 Input::MousePointer,
                 ToPointerPosition(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.AddPointerEvent(
                {PointerEvent::Kind::Move, Input::MousePointer,
                 ToPointerPosition(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch positions come normalised to the window.
            glm::ivec2 size = WindowSize();
            // A finger at x = 0.25 in a window 800 wide is at 200 before ToPointerPosition scales
            // it to drawable pixels.
            PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
            input.AddPointerEvent({kind, static_cast<int64_t>(event.tfinger.fingerId),
                                   ToPointerPosition(event.tfinger.x * size.x, event.tfinger.y * size.y)});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for opened controllers. For this event, which
            // is a device index.
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            TranslateController(event, input);
            break;
        default:
            break;
    }
}

// Maps buttons straight to keys, and the left stick to held arrow keys through _stickDirection,
// which remembers -1, 0 or 1 per axis between events.
void Window::TranslateController(const SDL_Event& event, Input& input) {
    if (event.type != SDL_CONTROLLERAXISMOTION) {
        if (auto key = KeyOfButton(event.cbutton.button))
            SetKey(input, *key, event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
    const bool horizontal = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const float value = event.caxis.value / StickRange;  // SDL's y grows downwards
    // The clamp is needed because the raw minimum, -32768, divides to slightly below -1. Only the
    // horizontal axis is also passed on as an analog value.
    if (horizontal) input.SetAnalogAxis("Horizontal", glm::clamp(value, -1.0f, 1.0f));
    int& held = _stickDirection[horizontal ? 0 : 1];
    // Between the thresholds the held direction stays: a raw 20000 (0.61) presses Right, 10000
    // (0.31) keeps it down, and 8000 (0.24) releases it through the next check.
    int now = value > StickPressThreshold ? 1 : value < -StickPressThreshold ? -1 : held;
    if (held != 0 && std::abs(value) < StickReleaseThreshold) now = 0;
    if (now == held) return;
    const Key negative = horizontal ? Key::Left : Key::Up;
    const Key positive = horizontal ? Key::Right : Key::Down;
    // A stick flicked straight from right to left releases Right before pressing Left, so opposite
    // arrows are not held together by the stick.
    if (held != 0) input.ReleaseKey(held < 0 ? negative : positive);
    if (now != 0) input.PressKey(now < 0 ? negative : positive);
    held = now;
}

// Scales window units to drawable pixels and flips y. In an 800x600 window with a 1600x1200
// drawable, (100, 50) becomes (200, 1100).
glm::vec2 Window::ToPointerPosition(float windowX, float windowY) const {
    glm::vec2 window = WindowSize();
    glm::vec2 drawable = DrawableSize();
    // The lower bound of 1 avoids dividing by zero when the window reports no size.
    glm::vec2 scale = drawable / glm::max(window, glm::vec2(1.0f));
    return {windowX * scale.x, (window.y - windowY) * scale.y};
}

void Window::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    // The flag is flipped first because it selects the mode; if SDL refuses the change, it is
    // flipped back to match the window.
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        _fullscreen = !_fullscreen;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

// Zero means the rate is unknown: either the query failed or SDL reported none, so callers must
// not divide by it unchecked.
int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace Engine
