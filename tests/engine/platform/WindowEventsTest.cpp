/*
 * Checks how SDL events turn into the game's own input and window state. The helpers push made-up
 * events into SDL's queue, Pump has the window translate everything waiting there, and the test
 * then asks input for keys, axes and pointers or looks at the returned WindowEvents. One window
 * serves the whole suite, while input is new for each test. Where a test spans several frames, it
 * calls EndFrame between them so that presses and releases from the last frame no longer count.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Input.h"

namespace Engine {
namespace {

/// A 1280x720 window in SDL's offscreen driver, which gets no input of its own: each test pushes
/// SDL events as the system would deliver them and reads what reached Engine::Input.
class WindowEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before the window is opened, because SDL reads it when its video part
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The suite owns the bare pointer from here on and deletes it in TearDownTestSuite. If
        // opening fails it is null, and openError keeps the reason for the skip message.
        window = Window::Open({.title = "Kestrane events test", .vsync = false}, openError).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no window can be made here: " << openError;
        // The queue is shared by the whole process, so events from opening the window or from an
        // earlier test would otherwise be counted in this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // This helper shares its name with the game's Key type. Writing Key::Left still works in the
    // tests, because the lookup in front of :: ignores functions.
    static void Key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
    // The which value tells a real mouse from the mouse events that SDL makes out of touches,
    // which carry SDL_TOUCH_MOUSEID.
    static void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void Controller(Uint32 type, Uint8 buttonOrAxis, Sint16 value = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so only the member that belongs to the event's type may be filled
        // in.
        if (type == SDL_CONTROLLERAXISMOTION) {
            event.caxis.axis = buttonOrAxis;
            event.caxis.value = value;
        } else {
            event.cbutton.button = buttonOrAxis;
        }
        SDL_PushEvent(&event);
    }
    static void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    WindowEvents Pump() { return window->PumpEvents(input); }

    static inline Window* window = nullptr;
    static inline std::string openError;
    Input input;
};

TEST_F(WindowEventsTest, KeysAreLatchedSoATapWithinOneFrameIsSeen) {
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Key(SDL_KEYUP, SDLK_LEFT);
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_d, true);  // auto-repeat is no new press
    Key(SDL_KEYDOWN, SDLK_KP_ENTER);
    Key(SDL_KEYDOWN, SDLK_q);  // not a key the game reads
    Pump();
    // Down and up arrived in the same frame. Both edges are reported although the key is no longer
    // held, so a quick tap is not lost.
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_TRUE(input.GetKey(Key::Enter));
    // Only D still counts here, as Left has been released; with both held the two directions would
    // compete.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.EndFrame();
    // Sent after EndFrame, where a repeat taken for a new press would show up as GetKeyDown. D
    // stays held from the first frame.
    Key(SDL_KEYDOWN, SDLK_d, true);
    Pump();
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    EXPECT_TRUE(input.GetKey(Key::D));
}

TEST_F(WindowEventsTest, PointersArriveInPixelsFromTheBottomLeft) {
    // The expected positions below are worked out from this size, so there is no point in going on
    // with another one.
    ASSERT_EQ(window->DrawableSize(), glm::ivec2(1280, 720));
    Button(SDL_MOUSEBUTTONDOWN, 100, 100);
    Button(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT);                  // only the left button points
    Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch's echo
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    Pump();
    // Four events went in and two come out: the right button and the mouse echo of a touch are
    // dropped.
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    const PointerEvent& mouse = input.PointerEvents()[0];
    EXPECT_EQ(mouse.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(mouse.pointerId, Input::MousePointer);
    // SDL counts y from the top and the game from the bottom: 720 - 100 = 620.
    EXPECT_EQ(mouse.position, glm::vec2(100, 620));
    const PointerEvent& touch = input.PointerEvents()[1];
    EXPECT_EQ(touch.pointerId, 7);
    // Finger positions are fractions of the window: 0.25 * 1280 = 320 across, and 720 - 0.25 * 720
    // = 540 up.
    EXPECT_EQ(touch.position, glm::vec2(320, 540));
}

TEST_F(WindowEventsTest, AControllerDrivesTheArrowsEnterAndEscape) {
    Controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    Controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
    Controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, -12000);  // a touch, no arrow yet
    Pump();
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Up));
    EXPECT_FALSE(input.GetKey(Key::Left));
    // Below the threshold the axis still follows the stick, here about -0.366, although no arrow
    // counts as pressed.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -12000 / 32767.0f, 1e-4f) << "the analog value";

    input.EndFrame();
    Controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Pump();
    EXPECT_TRUE(input.GetKeyDown(Key::Right));
    // Once the arrow is pressed the axis gives the full 1.0 and not the stick's 30000 / 32767,
    // about 0.916.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

    input.EndFrame();
    // The same distance that was too small to press an arrow above is enough to keep one held. The
    // gap between the two thresholds keeps a stick that trembles near one value from pressing and
    // releasing over and over.
    Controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 12000);  // between the thresholds: held
    Pump();
    EXPECT_TRUE(input.GetKey(Key::Right));
    Controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // SDL's vertical stick axis is positive downwards, so this must give Down and not Up.
    Controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 30000);  // down on the stick
    Pump();
    EXPECT_TRUE(input.GetKeyUp(Key::Right));
    EXPECT_TRUE(input.GetKey(Key::Down));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(WindowEventsTest, FocusLossAndMinimisingSendTheGameToTheBackground) {
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        WindowEvent(what);
        EXPECT_TRUE(Pump().wentToBackground);
    }
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The flag belongs to a single Pump: the two losses above have been reported and must not show
    // again here.
    EXPECT_FALSE(Pump().wentToBackground);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Pump().quitRequested);
}

}  // namespace
}  // namespace Engine
