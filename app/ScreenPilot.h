#pragma once

#include <string_view>

namespace Engine {
class Runtime;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Kestrane::App {

/// The headless runs' hand on the screens: it presses the button a player presses to get on,
/// with the controls the platform has. On a phone a finger taps the button's laid-out rectangle
/// (a pointer event that the canvas turns into a click); on a desktop Enter presses the screen's
/// main button, as the keyboard does. It accepts the terms, starts the run from the main menu,
/// closes the end screen and closes an advertisement once its close button shows, each after the
/// screen has been up for half a second, as a person takes a moment to look. Call Press once per frame,
/// before the frame runs.
class ScreenPilot {
public:
    static constexpr int LookFrames = 30;

    void Press(Engine::Runtime& runtime);

    /// Clicks the live button that calls `operation` (of several, the last made: the panel on top)
    /// where it shows: a finger on a phone, the mouse on a desktop. False when there is no such
    /// button or something covers its middle. The input takes effect in the next frame.
    static bool Click(Engine::Runtime& runtime, std::string_view operation);

private:
    /// The operation of the button to press in the current state ("OkClick", "StartGame",
    /// "GameEndClose"), or empty when there is nothing to press.
    static std::string_view Wanted(Engine::Runtime& runtime);
    /// The close button of the advertisement on screen, once it can be pressed; null otherwise.
    static Engine::UI::Button* AdCloseButton(Engine::Runtime& runtime);
    static Engine::UI::Button* FindButton(Engine::Runtime& runtime, std::string_view operation);
    void Tap(Engine::Runtime& runtime, Engine::UI::Button& button);
    static bool ClickAt(Engine::Runtime& runtime, Engine::UI::Button& button);

    const Engine::UI::Button* _seen = nullptr;
    int _framesSeen = 0;
};

}  // namespace Kestrane::App
