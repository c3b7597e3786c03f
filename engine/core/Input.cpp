/*
 * Gathers key, pointer and analog calls for one frame and answers queries about them. The feeders
 * also log their calls in _calls, and Apply feeds such a call back through the same methods.
 * EndFrame must come after the frame's readers, since it drops the presses, releases, events and
 * log; held keys and analog values carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace Engine {

void Input::PressKey(Key key) {
    _calls.push_back({InputCall::Type::PressKey, key});
    // Only a change from up to down counts, so a repeated press while held is not a new one. This
    // must be tested before _held is set.
    if (!_held[Index(key)]) _pressedThisFrame[Index(key)] = true;
    _held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
    _calls.push_back({InputCall::Type::ReleaseKey, key});
    if (_held[Index(key)]) _releasedThisFrame[Index(key)] = true;
    _held[Index(key)] = false;
}

void Input::AddPointerEvent(const PointerEvent& event) {
    _calls.push_back({InputCall::Type::Pointer, Key::Left, event});
    _pointerEvents.push_back(event);
}

// Other names are ignored and not logged.
void Input::SetAnalogAxis(std::string_view axisName, float value) {
    if (axisName == "Horizontal") {
        _calls.push_back({InputCall::Type::AnalogHorizontal, Key::Left, {}, value});
        _analogHorizontal = value;
    }
    if (axisName == "Vertical") {
        _calls.push_back({InputCall::Type::AnalogVertical, Key::Left, {}, value});
        _analogVertical = value;
    }
}

void Input::Apply(const InputCall& call) {
    switch (call.type) {
        case InputCall::Type::PressKey:
            PressKey(call.key);
            break;
        case InputCall::Type::ReleaseKey:
            ReleaseKey(call.key);
            break;
        case InputCall::Type::Pointer:
            AddPointerEvent(call.pointer);
            break;
        case InputCall::Type::AnalogHorizontal:
            SetAnalogAxis("Horizontal", call.value);
            break;
        case InputCall::Type::AnalogVertical:
            SetAnalogAxis("Vertical", call.value);
            break;
    }
}

float Input::GetAxis(std::string_view axisName) const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    float value = 0;
    if (axisName == "Horizontal")
        value = held(Key::Right, Key::D) - held(Key::Left, Key::A) + _analogHorizontal;
    else if (axisName == "Vertical")
        value = held(Key::Up, Key::W) - held(Key::Down, Key::S) + _analogVertical;
    // Right plus an analog 0.5 makes 1.5, cut to 1; Left and Right together cancel out.
    return std::clamp(value, -1.0f, 1.0f);
}

void Input::EndFrame() {
    _pressedThisFrame.fill(false);
    _releasedThisFrame.fill(false);
    _pointerEvents.clear();
    _calls.clear();
}

}  // namespace Engine
