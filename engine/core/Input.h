#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace Engine {

/// The keys the game reads. Controllers arrive as these keys too (stick and d-pad as the arrows,
/// A as Enter, Start as Escape), so everything that reads the keyboard works with a pad.
enum class Key : uint8_t { Left, Right, Up, Down, A, D, W, S, Escape, Enter, Space, F11, F12, Count };

/// A finger or the mouse on the screen. Positions are in window pixels, (0, 0) at the bottom left
/// (the canvas's orientation). The mouse is pointer id MousePointer; touches keep their own ids.
struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int64_t pointerId = 0;
    glm::vec2 position{0.0f};
};

/// One call that fed the input, kept in order so that a recording can feed the same calls again.
struct InputCall {
    enum class Type : uint8_t { PressKey, ReleaseKey, Pointer, AnalogHorizontal, AnalogVertical };
    Type type = Type::PressKey;
    Key key = Key::Left;
    PointerEvent pointer;
    float value = 0;  // the analog axis's value
};

/// This frame's input, latched from the window's events (or a test) between frames and read by
/// components during the frame. A key pressed and released within one frame still reads as down and
/// up in that frame, so short taps are never lost. Cleared of the frame's events at its end.
class Input {
public:
    static constexpr int64_t MousePointer = -1;

    // Fed by the window or a test.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void AddPointerEvent(const PointerEvent& event);
    /// The throttle and steering of an analog stick or trigger, -1 to 1, added to the keys' axes.
    void SetAnalogAxis(std::string_view axisName, float value);
    /// Feeds one call again, as it was made.
    void Apply(const InputCall& call);
    /// The calls that fed this frame's input, oldest first: the window's, a test's, an autopilot's.
    const std::vector<InputCall>& Calls() const { return _calls; }

    // Read by components.
    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _pressedThisFrame[Index(key)]; }
    bool GetKeyUp(Key key) const { return _releasedThisFrame[Index(key)]; }
    /// "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1), plus the analog
    /// value, clamped to -1..1; 0 for any other name.
    float GetAxis(std::string_view axisName) const;
    const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }

    /// Forgets this frame's presses, releases, pointer events and calls (the runtime calls it at the
    /// end of each frame); held keys stay held.
    void EndFrame();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);
    std::array<bool, KeyCount> _held{};
    std::array<bool, KeyCount> _pressedThisFrame{};
    std::array<bool, KeyCount> _releasedThisFrame{};
    std::vector<PointerEvent> _pointerEvents;
    std::vector<InputCall> _calls;
    float _analogHorizontal = 0;
    float _analogVertical = 0;
};

}  // namespace Engine
